#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// Collects the colliders on the mask that touch a convex shape, from the broadphase's candidates.
// Internal to engine/physics.
class OverlapCallback : public btBroadphaseAabbCallback {
public:
    OverlapCallback(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                    std::vector<Collider*>& found)
        : shape_(shape), pose_(pose), mask_(mask), found_(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != CollisionFilter::kColliderObject) return true;
        auto* c = static_cast<Collider*>(object->getUserPointer());
        if (!mask_.Contains(c->sceneObject().layer())) return true;
        if (Touches(*static_cast<const btConvexShape*>(object->getCollisionShape()),
                    object->getWorldTransform()))
            found_.push_back(c);
        return true;
    }

private:
    // GJK on the shapes' cores; the margins that round them are added back. GJK finding the cores
    // overlapping (or failing, which it does when they just touch) counts as touching.
    bool Touches(const btConvexShape& other, const btTransform& otherPose) const {
        constexpr btScalar kTouch = 1e-4f;
        btGjkEpaSolver2::sResults result;
        const btVector3 guess = otherPose.getOrigin() - pose_.getOrigin();
        if (!btGjkEpaSolver2::Distance(&shape_, pose_, &other, otherPose, guess, result)) return true;
        return result.distance <= shape_.getMargin() + other.getMargin() + kTouch;
    }

    const btConvexShape& shape_;
    const btTransform& pose_;
    LayerMask mask_;
    std::vector<Collider*>& found_;
};

}  // namespace engine
