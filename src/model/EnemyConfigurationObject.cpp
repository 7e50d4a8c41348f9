#include "src/model/EnemyConfigurationObject.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/model/EnumText.h"

namespace Tindrel {

const EnemyConfigurationObject& EnemyConfigurationObject::Find(EnemyType enemyType) {
    static const EnemyConfigurationObject fallback;
    // Kept here as well as in the resource cache, so a spawn neither builds a path nor reports a
    // missing record again.
    static std::array<std::shared_ptr<const EnemyConfigurationObject>, kEnemyTypeNames.size()> found;
    const auto index = static_cast<size_t>(enemyType);
    if (index >= found.size()) return fallback;
    if (found[index]) return *found[index];
    const std::string path = std::string(kFolder) + std::string(ToString(enemyType));
    try {
        found[index] = engine::Resources::Load<EnemyConfigurationObject>(path);
        if (!found[index])
            engine::Log::Say("%s.json: not found under %s; using the default enemy", path.c_str(),
                             engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        engine::Log::Say("%s; using the default enemy", error.what());
    }
    // A record that failed stands in as the default one, owned by nobody.
    if (!found[index])
        found[index] =
            std::shared_ptr<const EnemyConfigurationObject>(decltype(found)::value_type(), &fallback);
    return *found[index];
}

}  // namespace Tindrel
