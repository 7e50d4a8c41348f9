#include "src/content/TrackTemplates.h"

#include <array>
#include <vector>

#include "src/content/BoosterTemplate.h"
#include "src/content/BulletTemplate.h"
#include "src/content/EnemyTemplate.h"
#include "src/content/FinishTemplate.h"
#include "src/content/ObstacleTemplate.h"
#include "src/content/PlatformTemplate.h"
#include "src/content/TowerTemplate.h"
#include "src/content/TrackCoinTemplate.h"
#include "src/content/TrackItemTemplate.h"
#include "src/content/WallTemplate.h"
#include "src/model/EnumText.h"

namespace Tindrel {

namespace {

struct ThemeTemplates {
    PlatformTemplateConfiguration platform;
    std::vector<engine::Template<WallController>> left, right;
};

struct All {
    std::vector<ThemeTemplates> themes;
    std::vector<engine::Template<ItemController>> items;
    std::vector<engine::Template<BoosterController>> boosters;
    engine::Template<BulletController> bullet;
    engine::Template<TowerController> tower;
    engine::Template<TowerBodyController> towerBody;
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
        a.items = {TrackCoinTemplate::Make(), TrackItemTemplate::MakeMagnet(),
                   TrackItemTemplate::MakeShield()};
        a.boosters = BoosterTemplate::MakeAll();
        a.bullet = BulletTemplate::Make();
        a.tower = TowerTemplate::MakeTower();
        a.towerBody = TowerTemplate::MakeBody();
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
    pools.itemControllerTemplates = all.items;
    pools.boosterControllerTemplates = all.boosters;
    pools.bulletControllerTemplate = all.bullet;
    pools.towerControllerTemplate = all.tower;
    pools.towerBodyControllerTemplate = all.towerBody;
    pools.enemyControllerTemplates = EnemyTemplate::All();
    return pools;
}

const engine::Template<FinishPlatformController>& TrackTemplates::Finish() {
    static const engine::Template<FinishPlatformController> finish = FinishTemplate::Make();
    return finish;
}

}  // namespace Tindrel
