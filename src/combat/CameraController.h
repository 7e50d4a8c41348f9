#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace Tindrel {

// The in-game camera rig. While the tank lives it keeps its first-frame horizontal offset from the
// tank with a critically damped follow (after every Update, so it never lags the tank's move), at
// its own height; otherwise it stays where it is. A destroyed tank shakes the child camera.
// The newest rig wins: creating one destroys the object of the one before.
class CameraController : public engine::Behaviour {
public:
    struct Authored {
        float smoothTime = 0.15f;
        float shakeDuration = 0.5f;
        float shakeAmount = 0.25f;
        float decreaseFactor = 1.5f;
        // The camera, a child of the rig: the shake moves it in the rig's space.
        engine::Transform* cameraTrans = nullptr;
    };

    // How long the shake waits before it starts, so the explosion shows first.
    static constexpr float kShakeDelay = 0.15f;

    explicit CameraController(const Authored& authored);

    static CameraController* Instance() { return instance.get(); }

    // Follow the tank while it lives. The tank's revive writes it directly.
    bool isFollowPlayer = true;

    void FollowPlayer(bool followPlayer) { isFollowPlayer = followPlayer; }
    void Shake() { StartCoroutine(CRShake()); }
    engine::Routine CRShake();

    const engine::Vector3& Offset() const { return offset; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    // Takes the rig's offset from the tank, once, as soon as there is a tank.
    void TakeOffset();

    static inline engine::Ref<CameraController> instance;

    const Authored authored_{};
    engine::Vector3 offset{0.f};
    engine::Vector3 velocity{0.f};
    bool hasOffset = false;
};

}  // namespace Tindrel
