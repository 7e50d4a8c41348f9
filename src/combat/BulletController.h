#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "src/model/BulletType.h"

namespace engine {
class Transform;
}

namespace Tindrel {

// One pooled bullet of any shooter. It flies straight along its facing at the run's bullet speed,
// and each frame looks back over the stretch it just flew: a player's bullet damages the tower or
// enemy tank it meets, an enemy's bullet damages the tank only on its "Player" collider (the shield
// bubble, walls and obstacles just stop it). Every hit explodes the bullet; leaving the screen or
// flying kMaxFlightTime ends it too. It returns to its pool by deactivating.
class BulletController : public engine::Behaviour {
public:
    // The hit test: a thin sphere swept from behind the bullet, and how close the hit must be.
    static constexpr float kHitRadius = 0.1f;
    static constexpr float kCastBehind = 5.f;
    static constexpr float kCastLength = 1000.f;
    static constexpr float kHitReach = 1.f;
    // Speed of the fixed-distance flight.
    static constexpr float kFixedFlightSpeed = 100.f;
    // A shot's sideways offset per point of spread (missing accuracy).
    static constexpr float kSpreadDivisor = 300.f;
    // A shot crosses the view in well under this. One still flying after it has left the track (a
    // miss over the edge can fall where nothing stops it, still in view): it ends anyway, so no
    // bullet is kept from its pool for good.
    static constexpr float kMaxFlightTime = 1.f;

    // The firing rule of every shooter, the tank, the enemy tanks and the towers: a counter of
    // seconds that has gathered one interval of `bulletPerMinute` is ready to fire.
    static bool IsReadyToFire(float fireRateCount, int bulletPerMinute);
    // One shot: draws the sideways offset, up to `spread` / kSpreadDivisor either way, then sends a
    // free bullet from the pools out of the muzzle along its facing turned by it. The draw happens even
    // without a bullet, so a shooter's random sequence does not depend on the pools. The bullet, or
    // null.
    static BulletController* Fire(const engine::Transform& muzzle, float spread, Tindrel::BulletType type,
                                  float damage);

    // Sets who fired it and what it carries, and starts the flight.
    void OnSetup(Tindrel::BulletType type, float damage);
    // Flies `distance` along z without hitting anything, then ends.
    void MoveForward(float distance);

    engine::Routine CRMoveForward();
    engine::Routine CRMoveForwardAndDisable(float distance);

    Tindrel::BulletType BulletType() const { return bulletType; }
    float DamageAmount() const { return damageAmount; }
    // What the bullets of a side can meet: the shooter's own side is left out, so a cast that starts
    // behind the muzzle never stops on the shooter, and collectibles never stop a bullet.
    static engine::LayerMask HitMask(Tindrel::BulletType type);

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    // Whether the stretch just flown met something close enough; deals the damage and explodes.
    bool TestHit();
    void DamageTarget() const;
    bool IsOnScreen() const;

    Tindrel::BulletType bulletType = Tindrel::BulletType::PLAYER_BULLET;
    engine::RaycastHit raycastHit;
    float damageAmount = 0.f;
};

}  // namespace Tindrel
