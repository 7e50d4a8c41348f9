#include "src/model/CharacterConfigurationObject.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tindrel {

const CharacterConfigurationObject& CharacterConfigurationObject::Find(std::string_view charName) {
    static const CharacterConfigurationObject fallback;
    const std::string path = std::string(kFolder) + std::string(charName);
    try {
        if (auto record = engine::Resources::Load<CharacterConfigurationObject>(path)) return *record;
        engine::Log::Say("%s.json: not found under %s; using the default growth", path.c_str(),
                         engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        engine::Log::Say("%s; using the default growth", error.what());
    }
    return fallback;
}

}  // namespace Tindrel
