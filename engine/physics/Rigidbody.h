#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/ForceMode.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// Moves its object by simulation in the engine's fixed steps, shaped by the first collider on the
// same object (colliders on children only follow it). A kinematic body is not simulated: it
// follows its transform and pushes dynamic bodies aside. A body that becomes active starts at rest
// where its transform is. Angular velocities are in radians per second.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return kinematic_; }
    // Switching either way keeps the pose and stops the body.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Drag slows a body by about this fraction of its speed per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    Vector3 worldCenterOfMass() const;

    // Forces act on a simulated body only; a kinematic or inactive one ignores them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

protected:
    void OnActivityChanged(bool active) override;

private:
    friend class PhysicsWorld;

    bool simulated() const { return world_ && !kinematic_; }
    // Shape, mass, flags and drag from the settings, while the body is out of Bullet's world.
    void Configure();
    void ApplyGravity(const Vector3& worldGravity);
    void ApplyDamping();
    // The body to its transform's pose (teleport: without a velocity from the jump), or back.
    void PullPose(bool teleport);
    void PushPose();
    void FramePose(Vector3& position, Quaternion& rotation) const;

    std::unique_ptr<btCollisionShape> shapeless_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    Collider* collider_ = nullptr;  // whose shape the body uses
    size_t slot_ = 0;
    uint64_t pulledStamp_ = 0;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
};

}  // namespace engine
