#include "src/model/CharacterConfigurationObject.h"

#include <cstdio>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

namespace Tindrel {

const CharacterConfigurationObject& CharacterConfigurationObject::Find(std::string_view charName) {
    static const CharacterConfigurationObject fallback;
    const std::string path = std::string(kFolder) + std::string(charName);
    try {
        if (auto record = engine::Resources::Load<CharacterConfigurationObject>(path)) return *record;
        std::fprintf(stderr, "tindrel: %s.json: not found under %s; using the default growth\n", path.c_str(),
                     engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        std::fprintf(stderr, "tindrel: %s; using the default growth\n", error.what());
    }
    return fallback;
}

}  // namespace Tindrel
