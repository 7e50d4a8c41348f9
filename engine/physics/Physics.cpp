/*
 * Forwards each static query to the current PhysicsWorld and gives an empty result when there is
 * none. The world answers overlaps with a view of a buffer it reuses, so the results are copied
 * out here, either into a new vector or into the caller's span.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

size_t CopyInto(std::span<Collider* const> found, std::span<Collider*> results) {
    // With 5 found and room for 3, the first 3 are written and 3 is returned; with 2 found, the
    // third slot keeps its old value.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return n;
}

}  // namespace

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        // Clears what an earlier cast left, so a reused record never shows a stale collider.
        hit = RaycastHit{};
        return false;
    }
    return world->BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, mask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        hit = RaycastHit{};
        return false;
    }
    return world->SphereCast(origin, radius, direction, hit, maxDistance, mask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    const auto found = world->OverlapBox(center, halfExtents, orientation, mask);
    // The span views the world's found_ list, which the next overlap query clears and refills; the
    // copy stays valid after that.
    return std::vector<Collider*>(found.begin(), found.end());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    const auto found = world->OverlapSphere(center, radius, mask);
    return std::vector<Collider*>(found.begin(), found.end());
}

size_t Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                   std::span<Collider*> results, const Quaternion& orientation,
                                   LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The world's list is already sorted by creation, so a short buffer receives the oldest
    // colliders.
    return world ? CopyInto(world->OverlapBox(center, halfExtents, orientation, mask), results) : 0;
}

size_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                      LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? CopyInto(world->OverlapSphere(center, radius, mask), results) : 0;
}

void Physics::SyncTransforms() {
    // Repeated calls are cheap: the world returns at once if no transform has changed since its
    // last sync.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine
