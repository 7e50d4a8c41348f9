#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"

class btConvexShape;

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct RaycastHit;

// The simulated world over Bullet: every active collider and rigid body of the running game. The
// application (or a test) makes one and adds it to the engine; the newest one is Current(), and
// components that become active join it. FixedStep runs the engine's 0.02 s steps and writes the
// moving bodies' poses back to their transforms. Queries first bring colliders to their
// transforms' poses, so they see what was moved this frame.
class PhysicsWorld : public EngineSystem {
public:
    // An infinite cast is cut to this length.
    static constexpr float kMaxCastDistance = 1e5f;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld* Current() { return current_; }

    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // The first collider on the mask that the swept box (or sphere) meets, skipping those that
    // already overlap it at the start. Direction need not be unit length; a zero one meets nothing.
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                 const Quaternion& orientation, float maxDistance, LayerMask mask);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, LayerMask mask);
    // Every collider on the mask touching or inside the shape, oldest first. The view lives until
    // the next query.
    std::span<Collider* const> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                          const Quaternion& orientation, LayerMask mask);
    std::span<Collider* const> OverlapSphere(const Vector3& center, float radius, LayerMask mask);

    // Brings every collider whose transform moved to its new pose (the queries call it).
    void SyncTransforms();

    // Every collider and body of both scenes, inactive ones included, and how many of them are not in
    // a world yet.
    struct Census {
        size_t colliders = 0;
        size_t bodies = 0;
        size_t joining = 0;
    };
    static Census CountScenes();
    // Room for that many colliders and bodies in the world at once, `joining` of them still to join,
    // so activating pooled objects later allocates nothing here.
    void Reserve(size_t colliders, size_t bodies, size_t joining);

    size_t colliderCount() const { return colliders_.size(); }
    size_t rigidbodyCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;

    // Registration, by the components themselves. A component being destroyed passes dying, so
    // the world touches nothing on its object but what it knows is alive.
    void Add(Collider& c);
    void Remove(Collider& c, bool dying = false);
    void Refit(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb, bool dying = false);
    void Rebuild(Rigidbody& rb, bool findCollider = true);

    void AdoptExisting(SceneObject& object);
    void InsertObject(Collider& c);
    void InsertBody(Rigidbody& rb);
    void RegroupTree(SceneObject& object);
    bool IsAttached(const Collider& c) const;
    Collider* FirstColliderOn(const SceneObject& object) const;
    Rigidbody* BodyOn(const SceneObject& object) const;

    bool Sweep(const btConvexShape& shape, const Quaternion& orientation, const Vector3& from,
               const Vector3& direction, float maxDistance, LayerMask mask, RaycastHit& hit);
    std::span<Collider* const> Overlap(const btConvexShape& shape, const Vector3& center,
                                       const Quaternion& orientation, LayerMask mask);

    static inline PhysicsWorld* current_ = nullptr;

    std::unique_ptr<Bullet> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> found_;  // reused by overlaps, so they allocate nothing once warm
    uint64_t syncedStamp_ = 0;
};

}  // namespace engine
