#include "src/content/TrackTemplates.h"

#include <array>
#include <vector>

#include "src/content/FinishTemplate.h"
#include "src/content/ObstacleTemplate.h"
#include "src/content/PlatformTemplate.h"
#include "src/content/TrackCoinTemplate.h"
#include "src/content/WallTemplate.h"
#include "src/run/EnumText.h"

namespace Tindrel {

namespace {

struct ThemeTemplates {
    PlatformTemplateConfiguration platform;
    std::vector<engine::Template<WallController>> left, right;
};

struct All {
    std::vector<ThemeTemplates> themes;
    engine::Template<ItemController> coin;
};

const All& Made() {
    static const All all = [] {
        All a;
        for (std::string_view name : kPlatformTypeNames) {
            const PlatformType theme = *FromString<PlatformType>(name);
            a.themes.push_back({PlatformTemplateConfiguration(theme, PlatformTemplate::Make(theme),
                                                              ObstacleTemplate::Make(theme)),
                                WallTemplate::MakeLeft(theme), WallTemplate::MakeRight(theme)});
        }
        a.coin = TrackCoinTemplate::Make();
        return a;
    }();
    return all;
}

}  // namespace

PoolManager::Authored TrackTemplates::Pools(PlatformType runTheme) {
    const All& all = Made();
    PoolManager::Authored pools;
    for (const ThemeTemplates& theme : all.themes) {
        pools.platformTemplateConfigurations.push_back(theme.platform);
        if (theme.platform.PlatformType() != runTheme) continue;
        pools.leftWallControllerTemplates = theme.left;
        pools.rightWallControllerTemplates = theme.right;
    }
    // Magnets and shields join the coin with the tank's power-ups.
    pools.itemControllerTemplates = {all.coin};
    return pools;
}

const engine::Template<FinishPlatformController>& TrackTemplates::Finish() {
    static const engine::Template<FinishPlatformController> finish = FinishTemplate::Make();
    return finish;
}

}  // namespace Tindrel
