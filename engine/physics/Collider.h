#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A solid convex shape on a scene object. The queries of Physics find it while it is enabled and
// its object is active; its layer and tag are its object's. Centre and sizes are local to the
// object's transform and grow with its lossy scale.
class Collider : public Component {
public:
    ~Collider() override;

    // The world axis-aligned box around the collider, at its transform's pose right now.
    virtual Bounds bounds() const = 0;
    int layer() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // The rigid body moving this collider (on its object or an ancestor), or null.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider();
    // The derived kind keeps its geometry; the base keeps the Bullet shape made from it.
    void SetShape(std::unique_ptr<btConvexShape> shape);
    btConvexShape& shape() const { return *shape_; }
    // Fits the shape to the geometry at this absolute lossy scale, centred on localShapeCenter().
    virtual void FitShape(const Vector3& scale) = 0;
    // The local point the shape is centred on (a rigid body's centre of mass).
    virtual Vector3 localShapeCenter() const = 0;
    // False when the geometry is empty: such a collider is never found.
    virtual bool hasGeometry() const { return true; }
    // Tells the world after the geometry was edited.
    void GeometryChanged();
    // Fits the shape for an unscaled transform now, so a pooled clone's first activation (at scale 1)
    // finds its shape ready instead of building it mid-play.
    void PrefitUnitScale();

    void OnActivityChanged(bool active) override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // Moves the Bullet object to the transform's pose, refitting the shape if the scale changed.
    void SyncPose();
    // Where the shape's centre is in the world and how it is turned.
    void ShapePose(Vector3& position, Quaternion& rotation) const;

    std::unique_ptr<btConvexShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;
    uint64_t serial_ = 0;  // creation order: overlaps list colliders in it
    Vector3 fittedScale_{-1.f};
    static inline uint64_t nextSerial_ = 0;
};

}  // namespace engine
