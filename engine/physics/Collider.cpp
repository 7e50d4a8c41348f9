/*
 * Ties a scene object's convex shape to a Bullet collision object and keeps it registered with the
 * physics world while it is active and has geometry. Activation and geometry edits call the
 * world's Add, Refit or Remove, and Add and Refit call back into SyncPose to fit and place the
 * shape. A null world_ means not registered.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : object_(std::make_unique<btCollisionObject>()), serial_(nextSerial_++) {
    object_->setUserPointer(this);
    object_->setUserIndex(CollisionFilter::kColliderObject);
}

Collider::~Collider() {
    // The world keeps raw pointers to this collider and its Bullet object, so it must let go
    // before object_ is freed.
    if (world_) world_->Remove(*this);
}

int Collider::layer() const { return sceneObject().layer(); }
const std::string& Collider::tag() const { return sceneObject().tag(); }
bool Collider::CompareTag(std::string_view tag) const { return sceneObject().CompareTag(tag); }
Rigidbody* Collider::attachedRigidbody() const { return sceneObject().GetComponentInParent<Rigidbody>(); }

void Collider::SetShape(std::unique_ptr<btConvexShape> shape) {
    shape_ = std::move(shape);
    object_->setCollisionShape(shape_.get());
    // SyncPose compares this with an absolute scale, which is never negative, so -1 forces a fit
    // at the next sync.
    fittedScale_ = Vector3(-1.f);
}

void Collider::GeometryChanged() {
    fittedScale_ = Vector3(-1.f);
    if (world_) {
        if (hasGeometry())
            world_->Refit(*this);
        else
            world_->Remove(*this);
    } else if (isActiveAndEnabled() && hasGeometry()) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
    }
}

void Collider::PrefitUnitScale() {
    // A registered shape already fits its real scale, and a body may be using it.
    if (world_ || !hasGeometry()) return;
    FitShape(Vector3(1.f));
    fittedScale_ = Vector3(1.f);
}

void Collider::OnActivityChanged(bool active) {
    if (active) {
        if (world_ || !hasGeometry()) return;
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
    } else if (world_) {
        world_->Remove(*this);
    }
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = Vector3(t.localToWorldMatrix() * Vector4(localShapeCenter(), 1.f));
    rotation = t.rotation();
}

void Collider::SyncPose() {
    const Vector3 scale = glm::abs(transform().lossyScale());
    // Signs are dropped, so going from scale 2 to -2 does not refit.
    if (scale != fittedScale_) {
        FitShape(scale);
        fittedScale_ = scale;
    }
    Vector3 position;
    Quaternion rotation;
    ShapePose(position, rotation);
    object_->setWorldTransform(BulletMath::ToBt(rotation, position));
}

}  // namespace engine
