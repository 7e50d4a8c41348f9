#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tindrel {

// One pooled block of a tower's stack. While stacked it is a solid, still part of its tower (a hit on
// it is a hit on the tower). Knocked out, it bursts and tumbles off as loose debris that nothing
// meets any more, then returns to its pool.
class TowerBodyController : public engine::Behaviour {
public:
    struct Authored {
        engine::Rigidbody* rigidbody3D = nullptr;
        // The layer the block takes while stacked, so bullets and the turret's search find it.
        int stackedLayer = 0;
        // The layer of a loose block, which bullets and searches leave out.
        int looseLayer = 0;
    };

    // Blocks stand this far apart; each knocked-out block lowers the rest by the same.
    static constexpr float kBlockSpacing = 0.5f;
    static constexpr float kMoveDownTime = 0.1f;
    // How long a knocked-out block tumbles before it goes back to its pool.
    static constexpr float kDebrisTime = 1.2f;
    // The knock: along the way out from the tank and up, with a tumble.
    static constexpr float kForceAmount = 6.f;
    static constexpr float kTorqueAmount = 2.f;

    explicit TowerBodyController(const Authored& authored);

    engine::Rigidbody* Rigidbody3D() const { return authored_.rigidbody3D; }

    // Joins a stack: still and solid, a child of the tower at a local position, then active.
    void OnStack(engine::Transform& tower, const engine::Vector3& localPosition);
    // The block's burst where it stands; it leaves the stack at once and tumbles off.
    void OnExplode();
    // Leaves its parent, then goes back to its pool.
    void Deactivate();
    void MoveDown(int destroyerBody);
    engine::Routine CRMoveDown(int destroyerBody);

    // Lowers a transform by kBlockSpacing per destroyed block over kMoveDownTime, landing exactly on
    // the end; the stack's blocks and the tower's top drop into the gap the same way.
    static engine::Routine CRLower(engine::Transform& trans, int destroyed);

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    engine::Routine CRFallAway();

    const Authored authored_{};
};

}  // namespace Tindrel
