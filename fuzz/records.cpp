// The authored-record loader on arbitrary bytes: the first byte picks the record type, the rest is the
// file. Anything wrong must come out as a ContentError, never as a crash or another exception.
#include <cstdint>
#include <filesystem>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzScratch.h"
#include "src/content/CharacterRoster.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/EnemyConfigurationObject.h"
#include "src/model/LevelList.h"
#include "src/model/TowerConfigurationObject.h"
#include "src/services/DailyRewardConfiguration.h"

namespace {

template <engine::Record T>
void Load() {
    engine::Resources::ClearCache();
    if (!engine::Resources::Load<T>("Record")) fuzz::Fail("a file that exists loaded as missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool rooted = [] {
        engine::Resources::SetAssetRoot(fuzz::ScratchFolder().string());
        return true;
    }();
    (void)rooted;
    fuzz::WriteFile(fuzz::ScratchFolder() / "Record.json", data + 1, size - 1);
    try {
        switch (data[0] % 6) {
            case 0:
                Load<Tindrel::LevelList>();
                break;
            case 1:
                Load<Tindrel::CharacterRoster>();
                break;
            case 2:
                Load<Tindrel::CharacterConfigurationObject>();
                break;
            case 3:
                Load<Tindrel::EnemyConfigurationObject>();
                break;
            case 4:
                Load<Tindrel::TowerConfigurationObject>();
                break;
            default:
                Load<Tindrel::DailyRewardConfiguration>();
                break;
        }
    } catch (const engine::ContentError&) {
        // The loader's way of refusing a file: expected for most inputs.
    }
    return 0;
}
