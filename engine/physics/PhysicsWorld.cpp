#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/OverlapCallback.h"
#include "engine/physics/PoseStamp.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFit.h"
#include "engine/physics/SphereSweep.h"
#include "engine/physics/SweepCallback.h"
#include "engine/physics/SweepCandidates.h"

namespace engine {

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {

// Small blocks of each size kept free at a run's start for Bullet's growing arrays.
constexpr size_t kSpareBlocks = 8;

// The first stretch of path a cast searches, in world units.
constexpr float kFirstStretch = 16.f;

// Sweeps a sphere exactly against a box, hull or sphere collider; false for other shapes.
bool SweepSphereExactly(const btSphereShape& sphere, const btVector3& from, const btVector3& delta,
                        const btCollisionObject& object, SweepCallback& sweep) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    SphereSweep::Hit hit;
    bool found;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        found = SphereSweep::AgainstBox(from, delta, sphere.getRadius(), half, pose, hit);
    } else if (shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        const auto& hull = *static_cast<const HullShape*>(shape);
        if (hull.faces().empty()) return false;
        found = SphereSweep::AgainstHull(from, delta, sphere.getRadius(), hull, pose, hit);
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
        found = SphereSweep::AgainstSphere(from, delta, sphere.getRadius(), pose.getOrigin(), radius, hit);
    } else {
        return false;
    }
    if (found) sweep.Offer(object, hit);
    return true;
}

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, 4.6 MB written through
// when the world is made; a 10-minute session never has more than a handful at once. Past the pool
// Bullet takes them from BulletHeap, which keeps freed blocks for the next time.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<SweepCandidates::Candidate> candidates;  // reused by casts
};

PhysicsWorld::PhysicsWorld() : bt_((BulletHeap::Install(), std::make_unique<Bullet>())) {
    bt_->world.setGravity(btVector3(0, -9.81f, 0));
    // Colliders get their boxes updated when they move; the step refreshes only bodies.
    bt_->world.setForceUpdateAllAabbs(false);
    colliders_.reserve(512);
    bodies_.reserve(64);
    found_.reserve(256);
    bt_->candidates.reserve(256);
    current_ = this;
    // Components that became active before this world was made join it now.
    if (Engine* engine = Engine::Current()) {
        for (Scene* scene : {&engine->persistentScene(), &engine->activeScene()})
            for (size_t i = 0; i < scene->rootCount(); ++i) AdoptExisting(*scene->GetRoot(i));
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : bodies_) {
        bt_->world.removeRigidBody(rb->body_.get());
        rb->world_ = nullptr;
        rb->collider_ = nullptr;
    }
    for (Collider* c : colliders_) {
        bt_->world.removeCollisionObject(c->object_.get());
        c->world_ = nullptr;
    }
    if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::AdoptExisting(SceneObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && !c->world_ && c->hasGeometry()) Add(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && !rb->world_) Add(*rb);
    }
    for (size_t i = 0; i < object.childCount(); ++i) AdoptExisting(*object.GetChild(i));
}

PhysicsWorld::Census PhysicsWorld::CountScenes() {
    Census census;
    Engine* engine = Engine::Current();
    if (!engine) return census;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    for (Scene* scene : {&engine->persistentScene(), &engine->activeScene()})
        for (size_t i = 0; i < scene->rootCount(); ++i) {
            scene->GetRoot(i)->GetComponentsInChildren(colliders, true);
            scene->GetRoot(i)->GetComponentsInChildren(bodies, true);
        }
    census.colliders = colliders.size();
    census.bodies = bodies.size();
    for (const Collider* c : colliders) census.joining += c->world_ ? 0 : 1;
    for (const Rigidbody* rb : bodies) census.joining += rb->world_ ? 0 : 1;
    return census;
}

void PhysicsWorld::Reserve(size_t colliders, size_t bodies, size_t joining) {
    colliders_.reserve(colliders);
    bodies_.reserve(bodies);
    // Bullet's side: a broadphase proxy for each one that may still join, and tree nodes for it (a leaf
    // and at most one inner node each), so their activation takes nothing from the system heap.
    BulletHeap::Reserve(sizeof(btDbvtProxy), joining);
    BulletHeap::Reserve(sizeof(btDbvtNode), 2 * joining);
    bt_->world.getCollisionObjectArray().reserve(int(colliders + bodies));
    // And a few spare small blocks for the arrays Bullet grows when a larger island or more contacts
    // than ever before come together.
    for (size_t size = 16; size <= 4096; size *= 2) BulletHeap::Reserve(size, kSpareBlocks);
}

Vector3 PhysicsWorld::gravity() const { return ToGlm(bt_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { bt_->world.setGravity(ToBt(gravity)); }

// ---- registration ----

void PhysicsWorld::Add(Collider& c) {
    c.world_ = this;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    c.lifeToken();  // hits hold Refs to colliders: make the token now rather than in a query
    c.SyncPose();
    InsertObject(c);
    // A body on the same object takes this collider as its shape.
    if (Rigidbody* rb = BodyOn(c.sceneObject()); rb && !rb->collider_) Rebuild(*rb);
}

void PhysicsWorld::Remove(Collider& c, bool dying) {
    bt_->world.removeCollisionObject(c.object_.get());
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    for (Rigidbody* rb : bodies_) {
        if (rb->collider_ != &c) continue;
        rb->collider_ = nullptr;
        // While its object is torn down the body goes on shapeless rather than look for another.
        Rebuild(*rb, !dying);
    }
}

void PhysicsWorld::Refit(Collider& c) {
    c.SyncPose();
    bt_->world.updateSingleAabb(c.object_.get());
    for (Rigidbody* rb : bodies_)
        if (rb->collider_ == &c) Rebuild(*rb);
}

void PhysicsWorld::InsertObject(Collider& c) {
    using namespace CollisionFilter;
    btCollisionObject* object = c.object_.get();
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Not simulated itself: the step neither moves it nor refreshes its box.
    object->forceActivationState(DISABLE_SIMULATION);
    if (IsAttached(c))
        bt_->world.addCollisionObject(object, kAttachedGroup, 0);
    else
        bt_->world.addCollisionObject(object, kStaticGroup, kBodyGroup);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    rb.world_ = this;
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.collider_ = FirstColliderOn(rb.sceneObject());
    rb.Configure();
    rb.body_->setLinearVelocity(btVector3(0, 0, 0));
    rb.body_->setAngularVelocity(btVector3(0, 0, 0));
    rb.PullPose(true);
    InsertBody(rb);
    RegroupTree(rb.sceneObject());
}

void PhysicsWorld::Remove(Rigidbody& rb, bool dying) {
    bt_->world.removeRigidBody(rb.body_.get());
    Rigidbody* last = bodies_.back();
    bodies_[rb.slot_] = last;
    last->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    rb.collider_ = nullptr;
    if (!dying) RegroupTree(rb.sceneObject());
}

void PhysicsWorld::Rebuild(Rigidbody& rb, bool findCollider) {
    bt_->world.removeRigidBody(rb.body_.get());
    if (!rb.collider_ && findCollider) rb.collider_ = FirstColliderOn(rb.sceneObject());
    rb.Configure();
    rb.PullPose(true);
    InsertBody(rb);
}

void PhysicsWorld::InsertBody(Rigidbody& rb) {
    using namespace CollisionFilter;
    int group = kBodyGroup, mask = 0;
    if (rb.collider_) mask = rb.kinematic_ ? kBodyGroup : (kStaticGroup | kBodyGroup | kKinematicGroup);
    if (rb.kinematic_) group = kKinematicGroup;
    bt_->world.addRigidBody(rb.body_.get(), group, mask);
    rb.ApplyGravity(gravity());
}

void PhysicsWorld::RegroupTree(SceneObject& object) {
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->world_ != this) continue;
        bt_->world.removeCollisionObject(c->object_.get());
        InsertObject(*c);
    }
    for (size_t i = 0; i < object.childCount(); ++i) RegroupTree(*object.GetChild(i));
}

bool PhysicsWorld::IsAttached(const Collider& c) const {
    for (const SceneObject* o = &c.sceneObject(); o; o = o->parent())
        if (BodyOn(*o)) return true;
    return false;
}

Collider* PhysicsWorld::FirstColliderOn(const SceneObject& object) const {
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == this) return c;
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOn(const SceneObject& object) const {
    for (const auto& component : object.components())
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == this) return rb;
    return nullptr;
}

// ---- simulation ----

void PhysicsWorld::SyncTransforms() {
    const uint64_t now = Transform::latestChangeStamp();
    if (now == syncedStamp_) return;
    for (Collider* c : colliders_) {
        if (!MovedSince(c->sceneObject(), syncedStamp_)) continue;
        c->SyncPose();
        bt_->world.updateSingleAabb(c->object_.get());
    }
    syncedStamp_ = now;
}

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    // Bodies whose transforms were moved by hand follow them: kinematic ones smoothly (Bullet
    // derives their velocity from the move), dynamic ones by a jump.
    for (Rigidbody* rb : bodies_)
        if (MovedSince(rb->sceneObject(), rb->pulledStamp_)) rb->PullPose(!rb->kinematic_);
    bt_->world.stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : bodies_)
        if (!rb->kinematic_ && rb->body_->isActive()) rb->PushPose();
}

// ---- queries ----

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           RaycastHit& hit, const Quaternion& orientation, float maxDistance,
                           LayerMask mask) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    ShapeFit::FitBox(box, halfExtents);
    return Sweep(box, orientation, center, direction, maxDistance, mask, hit);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask) {
    const btSphereShape sphere(std::max(std::fabs(radius), ShapeFit::kMinExtent));
    return Sweep(sphere, Quaternion(1, 0, 0, 0), origin, direction, maxDistance, mask, hit);
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const Quaternion& orientation, const Vector3& from,
                         const Vector3& direction, float maxDistance, LayerMask mask, RaycastHit& hit) {
    hit = RaycastHit{};
    const float length = std::min(maxDistance, kMaxCastDistance);
    const float dirLength = glm::length(direction);
    if (!(length > 0) || !(dirLength > 1e-6f) || !std::isfinite(dirLength + from.x + from.y + from.z))
        return false;
    SyncTransforms();
    const Quaternion rotation = BulletMath::UnitOrIdentity(orientation);
    const btTransform start = ToBt(rotation, from);
    const btTransform end = ToBt(rotation, from + direction * (length / dirLength));
    btVector3 lo, hi;
    shape.getAabb(btTransform(start.getBasis()), lo, hi);
    // Bullet's own sweep tries every box along the whole path in its tree's order. Here the path is
    // searched in stretches that grow fourfold, each stretch's boxes nearest first, so the first hit
    // rules out everything beyond it and a long cast that hits early stays cheap.
    SweepCandidates collect(mask, start.getOrigin(), end.getOrigin(), hi, bt_->candidates);
    SweepCallback sweep;
    const auto* sphere =
        shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape*>(&shape) : nullptr;
    const btVector3 delta = end.getOrigin() - start.getOrigin();
    for (float t0 = 0, stretch = kFirstStretch / length; t0 < 1; t0 += stretch, stretch *= 4) {
        // A tail shorter than this stretch is not worth another walk of the broadphase.
        if (t0 + 2 * stretch >= 1) stretch = 1 - t0;
        const float t1 = t0 + stretch;
        collect.Collect(bt_->broadphase, t0, t1, lo, hi);
        auto& candidates = bt_->candidates;
        std::sort(candidates.begin(), candidates.end(),
                  [](const SweepCandidates::Candidate& a, const SweepCandidates::Candidate& b) {
                      return a.entry < b.entry;
                  });
        for (const SweepCandidates::Candidate& c : candidates) {
            if (c.entry >= sweep.m_closestHitFraction) break;
            if (sphere && SweepSphereExactly(*sphere, start.getOrigin(), delta, *c.object, sweep)) continue;
            btCollisionWorld::objectQuerySingle(&shape, start, end, c.object, c.object->getCollisionShape(),
                                                c.object->getWorldTransform(), sweep, 0);
        }
        // A hit inside what was searched is the nearest: a later stretch only holds boxes entered later.
        if (sweep.m_closestHitFraction <= t1) break;
    }
    if (!sweep.collider) return false;
    hit.point = ToGlm(sweep.point);
    hit.normal = ToGlm(sweep.normal.normalized());
    hit.distance = sweep.m_closestHitFraction * length;
    hit.collider = sweep.collider;
    return true;
}

std::span<Collider* const> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                    const Quaternion& orientation, LayerMask mask) {
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    ShapeFit::FitBox(box, halfExtents);
    return Overlap(box, center, orientation, mask);
}

std::span<Collider* const> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    const btSphereShape sphere(std::max(std::fabs(radius), ShapeFit::kMinExtent));
    return Overlap(sphere, center, Quaternion(1, 0, 0, 0), mask);
}

std::span<Collider* const> PhysicsWorld::Overlap(const btConvexShape& shape, const Vector3& center,
                                                 const Quaternion& orientation, LayerMask mask) {
    found_.clear();
    if (!std::isfinite(center.x + center.y + center.z)) return {};
    SyncTransforms();
    const btTransform pose = ToBt(BulletMath::UnitOrIdentity(orientation), center);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    OverlapCallback overlap(shape, pose, mask, found_);
    bt_->broadphase.aabbTest(lo, hi, overlap);
    // The broadphase's order follows its tree; creation order stays put from frame to frame.
    std::sort(found_.begin(), found_.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    return found_;
}

}  // namespace engine
