#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using BulletMath::ToBt;
using BulletMath::ToGlm;

namespace {
constexpr float kMinMass = 1e-7f;
}

Rigidbody::Rigidbody() : shapeless_(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shapeless_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(CollisionFilter::kBodyObject);
}

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this, true);
}

void Rigidbody::OnActivityChanged(bool active) {
    if (active) {
        if (world_) return;
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
    } else if (world_) {
        world_->Remove(*this);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    if (world_) world_->Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (world_) ApplyGravity(world_->gravity());
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.f;
    if (world_) world_->Rebuild(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.f);
    ApplyDamping();
}

Vector3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }
Vector3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }
Vector3 Rigidbody::worldCenterOfMass() const { return ToGlm(body_->getCenterOfMassPosition()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (kinematic_) return;
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (kinematic_) return;
    body_->setAngularVelocity(ToBt(angularVelocity));
    body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!simulated()) return;
    const btVector3 arm = ToBt(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(ToBt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(ToBt(force * mass_), arm);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!simulated()) return;
    const btVector3 t = ToBt(torque);
    // The modes that ignore mass scale by the inertia: torque = I * angular change.
    auto inertiaTimes = [this](const btVector3& v) {
        const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
        const btVector3 inv = body_->getInvInertiaDiagLocal();
        btVector3 local = basis.transpose() * v;
        for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
        return basis * local;
    };
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->applyTorqueImpulse(inertiaTimes(t));
            break;
    }
    body_->activate(true);
}

void Rigidbody::Configure() {
    btCollisionShape* shape = collider_ ? collider_->shape_.get() : shapeless_.get();
    body_->setCollisionShape(shape);
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setCollisionFlags(flags);
        btVector3 inertia(mass_ / 6, mass_ / 6, mass_ / 6);  // without a collider: a unit cube's
        if (collider_) shape->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
    body_->updateInertiaTensor();
    ApplyDamping();
}

void Rigidbody::ApplyGravity(const Vector3& worldGravity) {
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(worldGravity));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::ApplyDamping() {
    // Bullet keeps (1 - damping) of the speed per second; drag reads as an exponential decay rate.
    body_->setDamping(1.f - std::exp(-drag_), 1.f - std::exp(-angularDrag_));
}

void Rigidbody::FramePose(Vector3& position, Quaternion& rotation) const {
    if (collider_) {
        collider_->ShapePose(position, rotation);
    } else {
        position = transform().position();
        rotation = transform().rotation();
    }
}

void Rigidbody::PullPose(bool teleport) {
    Vector3 position;
    Quaternion rotation;
    FramePose(position, rotation);
    const btTransform pose = ToBt(rotation, position);
    if (teleport)
        body_->setCenterOfMassTransform(pose);
    else
        body_->setWorldTransform(pose);
    pulledStamp_ = Transform::latestChangeStamp();
}

void Rigidbody::PushPose() {
    const btTransform& pose = body_->getWorldTransform();
    const Quaternion rotation = ToGlm(pose.getRotation());
    Vector3 position = ToGlm(pose.getOrigin());
    if (collider_) position -= rotation * (transform().lossyScale() * collider_->localShapeCenter());
    transform().SetPositionAndRotation(position, rotation);
    pulledStamp_ = Transform::latestChangeStamp();
}

}  // namespace engine
