#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Tindrel {

// The rule by which track objects leave play: the tank, while driving, is past them along z.
class PassedCheck {
public:
    PassedCheck() = delete;

    static constexpr float kPassedDistance = 15.f;

    // The tank lives and is more than 15 units past the object (at least 15 when `inclusive`).
    // False while there is no tank or it is not driving, so nothing recycles behind a dead tank.
    static bool IsPassedByLivingPlayer(const engine::Transform& object, bool inclusive = false);
};

}  // namespace Tindrel
