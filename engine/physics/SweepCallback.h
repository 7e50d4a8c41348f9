#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereSweep.h"

namespace engine {

// Keeps the nearest hit of a convex sweep. Internal to engine/physics.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet reports a collider that overlaps the shape at the start at fraction 0. It is no
        // hit; keeping the old bound lets the sweep go on to what lies behind it.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        collider = static_cast<Collider*>(result.m_hitCollisionObject->getUserPointer());
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

    // A hit found by an exact sweep.
    void Offer(const btCollisionObject& object, const SphereSweep::Hit& hit) {
        if (hit.fraction <= 0 || hit.fraction >= m_closestHitFraction) return;
        m_closestHitFraction = hit.fraction;
        collider = static_cast<Collider*>(object.getUserPointer());
        normal = hit.normal;
        point = hit.point;
    }
};

}  // namespace engine
