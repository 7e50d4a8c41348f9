#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeFit.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const Vector3& center) : radius_(radius), center_(center) {
    SetShape(std::make_unique<btSphereShape>(0.5f));
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

float SphereCollider::WorldRadius(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    return std::max(std::fabs(radius_) * std::max({s.x, s.y, s.z}), ShapeFit::kMinExtent);
}

Bounds SphereCollider::bounds() const {
    const Transform& t = transform();
    const Vector3 c = Vector3(t.localToWorldMatrix() * Vector4(center_, 1.f));
    return Bounds(c, Vector3(2.f * WorldRadius(t.lossyScale())));
}

void SphereCollider::FitShape(const Vector3& scale) {
    static_cast<btSphereShape&>(shape()).setUnscaledRadius(WorldRadius(scale));
}

}  // namespace engine
