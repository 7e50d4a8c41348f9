#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/combat/ObjectPool.h"
#include "src/model/BoosterType.h"
#include "src/model/EnemyType.h"
#include "src/model/ItemType.h"
#include "src/model/LevelConfiguration.h"
#include "src/model/PlatformParams.h"
#include "src/model/PlatformTemplateConfiguration.h"
#include "src/model/PlatformType.h"
#include "src/world/TrackPools.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tindrel {

class BoosterController;
class BulletController;
class EnemyController;
class ItemController;
class ObstacleController;
class PlatformController;
class TowerBodyController;
class TowerController;
class WallController;

// Owner of every reusable object of a run. A request answers an inactive object of the kind, cloning
// the kind's template when none is free; the caller places, activates and sets it up, and the object
// returns by being deactivated. Pools only grow, so a long run stops making objects once every kind
// has reached its peak. A kind, theme, name or identifier no template provides answers null.
// The newest manager wins: creating one destroys the object of the one before.
class PoolManager : public engine::Behaviour, public TrackPools {
public:
    struct Authored {
        engine::Template<BulletController> bulletControllerTemplate;
        engine::Template<TowerController> towerControllerTemplate;
        engine::Template<TowerBodyController> towerBodyControllerTemplate;
        std::vector<engine::Template<EnemyController>> enemyControllerTemplates;
        std::vector<engine::Template<BoosterController>> boosterControllerTemplates;
        std::vector<engine::Template<ItemController>> itemControllerTemplates;
        std::vector<engine::Template<WallController>> leftWallControllerTemplates;
        std::vector<engine::Template<WallController>> rightWallControllerTemplates;
        std::vector<PlatformTemplateConfiguration> platformTemplateConfigurations;
    };

    explicit PoolManager(Authored authored);

    // The live manager; null when there is none.
    static PoolManager* Instance() { return instance.get(); }

    // What the track sets going from the pools: a tank on a platform, a tower's shot.
    void SpawnEnemy(const EnemyConfiguration& configuration, const engine::Vector3& position,
                    const engine::Vector3& forward, float speed, float boosterFreq) override;
    void FireEnemyBullet(const engine::Transform& muzzle, float spread, float damage) override;

    BulletController* GetBulletController();
    TowerController* GetTowerController() override;
    TowerBodyController* GetTowerBodyController() override;
    // Defined with the enemy tanks: matching needs their kind field.
    EnemyController* GetEnemyController(EnemyType enemyType);
    BoosterController* GetBoosterController(BoosterType boosterType) override;
    ItemController* GetItemController(ItemType itemType) override;
    PlatformController* GetPlatformController(PlatformType platformType);
    // The look is drawn at random among the templates first, then reused or cloned.
    WallController* GetLeftWallController() override;
    WallController* GetRightWallController() override;
    ObstacleController* GetObstacleController(PlatformType platformType) override;

    // The live tower (or enemy tank) whose own transform is the given one; null when none is.
    TowerController* FindTowerController(const engine::Transform* towerTrans) const;
    EnemyController* FindEnemyController(const engine::Transform* enemyTrans) const;

    // What a run holds at once with `platformsAhead` platforms laid ahead: the platforms (and walls of
    // each look), obstacles of each look, coins, magnets, shields, towers with their blocks, tanks of
    // each enemy kind, boosters of each kind and bullets. Looks and kinds are drawn at random, so
    // each one gets the whole bound.
    struct Need {
        int platforms = 0;
        int obstacles = 0;
        int coins = 0;
        int magnets = 0;
        int shields = 0;
        int towers = 0;
        int blocksPerTower = 0;
        int enemies = 0;
        int boosters = 0;
        int bullets = 0;
    };

    // Plan entries whose objects can be alive at once: the platforms laid ahead, the one being passed
    // (it lays the next before it goes) and a spare for what outlives its platform a little: the far
    // row of slots, falling tower blocks and coins flying to the magnet.
    static int Window(int platformsAhead) { return std::max(0, platformsAhead) + 2; }
    // Shots the player (at most one a frame), a level's towers and its tanks can have in the air
    // within `seconds`.
    static int ShotsWithin(const LevelConfiguration& level, int towers, int enemies, float seconds);

    // What Prewarm grows to for this plan: the most any window of its entries asks for.
    static Need PlanNeed(const LevelConfiguration& level, const std::vector<PlatformParams>& plan,
                         int platformsAhead);
    // What Prewarm grows to for the busiest plan the record can roll: every platform of the window
    // with the most of every kind and the tallest tower.
    static Need RecordNeed(const LevelConfiguration& level, int platformsAhead);
    // The ceiling per pool, named and totalled as PoolSizes: no run of the level holds more at once.
    // It is RecordNeed, with boosters (one per destroyed tower or tank) and bullets (from the fire
    // rates and the longest flight) raised to what play can ask of them in a burst.
    std::vector<std::pair<std::string_view, size_t>> MaxNeed(const LevelConfiguration& level,
                                                             int platformsAhead) const;

    // Grows the pools up front to what the plan can need with `platformsAhead` platforms laid at once,
    // so steady play clones nothing: platforms, every wall look, every obstacle look of the theme,
    // items, towers with their blocks, the level's enemy kinds, its boosters and bullets. Each look or
    // kind gets the whole bound, since they are drawn at random. Reads the level's tower and enemy
    // records now, so no record file is read mid-run.
    void Prewarm(const LevelConfiguration& level, const std::vector<PlatformParams>& plan,
                 int platformsAhead);
    // Once, at the first run of a session: grows the pools, with the track pieces of the theme, to
    // what the busiest record needs (with every enemy and booster kind of any record). Later runs
    // reuse that memory, so the session's footprint is flat from its start. Clones only: it draws
    // nothing from the game's random source.
    void PrewarmForSession(const std::vector<LevelConfiguration>& levels, PlatformType platformType,
                           int platformsAhead);

    // World size of the first theme's platform surface; its z is every platform's length.
    engine::Vector3 PlatformSize() const;

    // Every pool by its field name with its size, which is also its peak: pools never shrink.
    std::vector<std::pair<std::string_view, size_t>> PoolSizes() const;

    const ObjectPool<PlatformController>& ListPlatformController() const { return listPlatformController; }
    const ObjectPool<WallController>& ListLeftWallController() const { return listLeftWallController; }
    const ObjectPool<WallController>& ListRightWallController() const { return listRightWallController; }
    const ObjectPool<ObstacleController>& ListObstacleController() const { return listObstacleController; }
    const ObjectPool<ItemController>& ListItemController() const { return listItemController; }
    const ObjectPool<BoosterController>& ListBoosterController() const { return listBoosterController; }
    const ObjectPool<BulletController>& ListBulletController() const { return listBulletController; }

    void Awake() override;
    void OnDestroy() override;

private:
    // A drawn wall look: the first free wall of the pool with the drawn template's name, else a clone
    // of the first template with that name.
    static WallController* TakeWall(const std::vector<engine::Template<WallController>>& templates,
                                    ObjectPool<WallController>& pool);
    const PlatformTemplateConfiguration* FindPlatformTemplateConfiguration(PlatformType platformType) const;
    // Grows every pool to the need: track pieces of the theme, the enemy and booster kinds given.
    void Grow(const Need& need, PlatformType platformType, const std::vector<EnemyType>& enemyTypes,
              const std::vector<BoosterType>& boosterTypes);

    static inline engine::Ref<PoolManager> instance;

    engine::Template<BulletController> bulletControllerTemplate;
    engine::Template<TowerController> towerControllerTemplate;
    engine::Template<TowerBodyController> towerBodyControllerTemplate;
    std::vector<engine::Template<EnemyController>> enemyControllerTemplates;
    std::vector<engine::Template<BoosterController>> boosterControllerTemplates;
    std::vector<engine::Template<ItemController>> itemControllerTemplates;
    std::vector<engine::Template<WallController>> leftWallControllerTemplates;
    std::vector<engine::Template<WallController>> rightWallControllerTemplates;
    std::vector<PlatformTemplateConfiguration> platformTemplateConfigurations;

    ObjectPool<BulletController> listBulletController;
    ObjectPool<TowerBodyController> listTowerBodyController;
    ObjectPool<TowerController> listTowerController;
    ObjectPool<EnemyController> listEnemyController;
    ObjectPool<BoosterController> listBoosterController;
    ObjectPool<ItemController> listItemController;
    ObjectPool<PlatformController> listPlatformController;
    ObjectPool<WallController> listLeftWallController;
    ObjectPool<WallController> listRightWallController;
    ObjectPool<ObstacleController> listObstacleController;
};

}  // namespace Tindrel
