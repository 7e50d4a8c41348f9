#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/LayerMask.h"

namespace engine {

// Gathers the colliders on the mask whose boxes a convex sweep passes, with where along the sweep
// (0..1) it enters each, so they can be tried nearest first. It gathers one stretch of the path at
// a time: a long cast that hits early never walks the broadphase beyond the hit. Internal to
// engine/physics.
class SweepCandidates : public btBroadphaseRayCallback {
public:
    struct Candidate {
        btScalar entry;
        btCollisionObject* object;
    };

    // The shape's box around its centre is (-half .. half); from and to are the centre's path.
    SweepCandidates(LayerMask mask, const btVector3& from, const btVector3& to, const btVector3& half,
                    std::vector<Candidate>& found)
        : mask_(mask), from_(from), delta_(to - from), half_(half), found_(found) {
        // The cached ray data the broadphase walks its tree with, set up as Bullet's own sweeps do.
        const btVector3 dir = delta_.fuzzyZero() ? btVector3(0, 0, 0) : delta_.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
    }

    // Replaces the candidates with those entered in the stretch (t0, t1] of the path (from 0 on
    // for the first stretch), unsorted. lo and hi bound the shape around its centre.
    void Collect(btBroadphaseInterface& broadphase, btScalar t0, btScalar t1, const btVector3& lo,
                 const btVector3& hi) {
        found_.clear();
        t0_ = t0;
        t1_ = t1;
        const btVector3 a = from_ + delta_ * t0, b = from_ + delta_ * t1;
        m_lambda_max = (b - a).length();
        broadphase.rayTest(a, b, *this, lo, hi);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != CollisionFilter::kColliderObject) return true;
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        if (!mask_.Contains(c->sceneObject().layer())) return true;
        // Boxes entered in an earlier stretch were tried with it.
        const btScalar entry = EntryFraction(proxy->m_aabbMin - half_, proxy->m_aabbMax + half_);
        if (entry <= t1_ && (entry > t0_ || t0_ == 0)) found_.push_back({entry, object});
        return true;
    }

private:
    // Where along the path the centre enters the box; infinity when it never does.
    btScalar EntryFraction(const btVector3& lo, const btVector3& hi) const {
        constexpr btScalar kNever = std::numeric_limits<btScalar>::infinity();
        btScalar enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(delta_[i]) < 1e-12f) {
                if (from_[i] < lo[i] || from_[i] > hi[i]) return kNever;
                continue;
            }
            btScalar t0 = (lo[i] - from_[i]) / delta_[i];
            btScalar t1 = (hi[i] - from_[i]) / delta_[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return kNever;
        }
        return enter;
    }

    LayerMask mask_;
    btVector3 from_;
    btVector3 delta_;
    btVector3 half_;
    std::vector<Candidate>& found_;
    btScalar t0_ = 0;
    btScalar t1_ = 1;
};

}  // namespace engine
