#pragma once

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
#include "src/model/PlatformTemplateConfiguration.h"
#include "src/model/PlatformType.h"
#include "src/model/RunBudget.h"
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

    // Grows the pools up front to the stock, so steady play clones nothing: platforms, every wall
    // look and every obstacle look of its theme, items, towers with their blocks, its enemy kinds, its
    // boosters and bullets. Each look or kind gets the whole bound, since they are drawn at random.
    // Clones only: it draws nothing from the game's random source.
    void Grow(const RunBudget::Stock& stock);

    // The looks the templates give a theme, for its pools' ceilings.
    RunBudget::Looks Looks(PlatformType platformType) const;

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

    static inline engine::Ref<PoolManager> instance;

    const Authored authored_{};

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
