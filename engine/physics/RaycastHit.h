#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a cast met first.
struct RaycastHit {
    Vector3 point{0.f};      // on the collider's surface
    Vector3 normal{0.f};     // of that surface, facing back along the cast
    float distance = 0.f;    // how far the shape travelled along the direction
    Ref<Collider> collider;  // reads null once the collider is destroyed

    // The collider's own transform, the topmost transform above it, and the rigid body moving it;
    // null when there is no collider.
    Transform* transform() const;
    Transform* root() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
