#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries against the current physics world. Only enabled colliders of active objects on the mask
// are found; each query first brings colliders to their transforms' poses. Without a world,
// nothing is found.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr LayerMask AllLayers = LayerMask::Everything();
    // Every layer but IgnoreRaycast.
    static constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Of({LayerMask::IgnoreRaycastLayer});

    // The first collider that the box (or sphere) meets when swept along the direction, ignoring
    // those it overlaps at the start; the hit record is cleared on a miss.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                        float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers);

    // Every collider touching or inside the shape, oldest first.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             LayerMask mask = AllLayers);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = AllLayers);
    // The same into the caller's buffer, allocating nothing: the first results.size() of them.
    // Returns how many were written.
    static size_t OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                     std::span<Collider*> results,
                                     const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                     LayerMask mask = AllLayers);
    static size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                        LayerMask mask = AllLayers);

    // Brings colliders to their transforms' poses now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
