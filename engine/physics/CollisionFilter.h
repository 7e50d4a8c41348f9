#pragma once

// How Bullet objects of this layer tell each other apart. Internal to engine/physics.
namespace engine::CollisionFilter {

// User index of a Bullet object: only colliders answer queries; rigid bodies only simulate.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Collision groups. Plain colliders stand still for the simulation and meet dynamic bodies only;
// kinematic bodies meet dynamic ones only; a collider moved by a rigid body is that body's shape
// there, so its own object meets nothing.
constexpr int kStaticGroup = 1 << 0;
constexpr int kBodyGroup = 1 << 1;  // dynamic bodies
constexpr int kKinematicGroup = 1 << 2;
constexpr int kAttachedGroup = 1 << 3;

}  // namespace engine::CollisionFilter
