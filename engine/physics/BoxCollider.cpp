#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeFit.h"

namespace engine {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : size_(size), center_(center) {
    SetShape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    GeometryChanged();
}

Bounds BoxCollider::bounds() const {
    return Bounds::Transformed(transform().localToWorldMatrix(), center_, glm::abs(size_) * 0.5f);
}

void BoxCollider::FitShape(const Vector3& scale) {
    ShapeFit::FitBox(static_cast<btBoxShape&>(shape()), size_ * 0.5f * scale);
}

}  // namespace engine
