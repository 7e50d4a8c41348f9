#include "engine/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Transform.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/ShapeFit.h"

namespace engine {

MeshCollider::MeshCollider() { SetShape(std::make_unique<HullShape>()); }

MeshCollider::MeshCollider(std::span<const Vector3> vertices) : MeshCollider() { SetVertices(vertices); }

void MeshCollider::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    Bounds local(vertices_.empty() ? Vector3(0.f) : vertices_[0], Vector3(0.f));
    for (const Vector3& v : vertices_) local.Encapsulate(v);
    localCenter_ = local.center;
    GeometryChanged();
    PrefitUnitScale();
}

Bounds MeshCollider::bounds() const {
    const Matrix4 m = transform().localToWorldMatrix();
    const Vector3 first = Vector3(m * Vector4(vertices_.empty() ? localCenter_ : vertices_[0], 1.f));
    Bounds b(first, Vector3(0.f));
    for (const Vector3& v : vertices_) b.Encapsulate(Vector3(m * Vector4(v, 1.f)));
    return b;
}

void MeshCollider::FitShape(const Vector3& scale) {
    if (vertices_.empty()) return;
    std::vector<Vector3> points;
    points.reserve(vertices_.size());
    for (const Vector3& v : vertices_) points.push_back((v - localCenter_) * scale);
    // Bullet grows a hull by its margin: shrink the hull first so the surface stays on the vertices.
    btConvexHullComputer hull;
    const btScalar shrink = hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()),
                                         ShapeFit::kMargin, 0.25f);
    auto& shape = static_cast<HullShape&>(this->shape());
    if (shrink > 0 && hull.vertices.size() > 0) {
        shape.setMargin(shrink);
        shape.SetHull(hull);
    } else {
        // Flat or degenerate input: keep the points as given, with a hair of thickness.
        btAlignedObjectArray<btVector3> raw;
        for (const Vector3& p : points) raw.push_back(btVector3(p.x, p.y, p.z));
        shape.setMargin(ShapeFit::kMinExtent);
        shape.SetPoints(raw);
    }
}

}  // namespace engine
