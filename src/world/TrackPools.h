#pragma once

#include "engine/math/Vector.h"
#include "src/model/BoosterType.h"
#include "src/model/ItemType.h"
#include "src/model/PlatformType.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tindrel {

class BoosterController;
class EnemyConfiguration;
class ItemController;
class ObstacleController;
class TowerBodyController;
class TowerController;
class WallController;

// What the track takes from the run's pools: a free object of the kind (null when none can be had),
// and the two things of the fight it sets going, an enemy tank on a platform and a tower's shot. The
// pools implement it and install themselves in WorldServices.
class TrackPools {
public:
    virtual TowerController* GetTowerController() = 0;
    virtual TowerBodyController* GetTowerBodyController() = 0;
    virtual BoosterController* GetBoosterController(BoosterType boosterType) = 0;
    virtual ItemController* GetItemController(ItemType itemType) = 0;
    virtual WallController* GetLeftWallController() = 0;
    virtual WallController* GetRightWallController() = 0;
    virtual ObstacleController* GetObstacleController(PlatformType platformType) = 0;
    // A tank of the record's kind at the position, facing `forward`, active and set up for the
    // record's level; nothing when the pool has none.
    virtual void SpawnEnemy(const EnemyConfiguration& configuration, const engine::Vector3& position,
                            const engine::Vector3& forward, float speed, float boosterFreq) = 0;
    // An enemy shot from the muzzle, spread and damage as a tank's.
    virtual void FireEnemyBullet(const engine::Transform& muzzle, float spread, float damage) = 0;

protected:
    ~TrackPools() = default;
};

}  // namespace Tindrel
