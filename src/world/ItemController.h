#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "src/model/ItemType.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace Tindrel {

// A collectible on a platform: a coin, a magnet or a shield. It grows in, spins, and is picked up when
// the tank touches it; a coin also flies to the tank while the magnet is on. Picked up or left 15
// units behind the driving tank, it switches itself off.
class ItemController : public engine::Behaviour {
public:
    struct Authored {
        float minRotatingSpeed = 150.f;
        float maxRotatingSpeed = 350.f;
        // Its world bounds are the pick-up box.
        engine::MeshRenderer* meshRenderer = nullptr;
        Tindrel::ItemType itemType = Tindrel::ItemType::COIN;
        engine::LayerMask playerLayerMask;
    };

    static constexpr float kGrowTime = 0.25f;
    static constexpr float kPassedDistance = 15.f;
    static constexpr float kMagnetRange = 50.f;
    static constexpr float kFlySpeed = 100.f;

    explicit ItemController(const Authored& authored);

    Tindrel::ItemType ItemType() const { return authored_.itemType; }
    float RotatingSpeed() const { return rotatingSpeed; }

    void OnSetup();

    // Items picked up since the last reset, for the run report.
    static int CollectedCount() { return collectedCount; }
    static void ResetCollectedCount() { collectedCount = 0; }

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    engine::Routine CRGrowAndWatch();
    engine::Routine CRMagnetPull();
    // Whether the tank touches the pick-up box.
    bool TouchesPlayer() const;
    void Collect();
    // Detached from any parent and off: back in the pool.
    void Recycle();

    const Authored authored_{};
    float rotatingSpeed = 0.f;

    static inline int collectedCount = 0;
};

}  // namespace Tindrel
