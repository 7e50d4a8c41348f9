#include "engine/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/ShapeFit.h"

namespace engine {

namespace {

// A pool makes dozens of objects of one mesh at one scale, and the hull of the same points is the same:
// working each out again was most of a run's start (30 ms). The last few are kept, matched bit for bit.
struct FittedHull {
    std::vector<Vector3> points;
    btConvexHullComputer hull;
    btScalar shrink = 0;
};

constexpr size_t kKeptHulls = 32;

const FittedHull& HullOf(const std::vector<Vector3>& points) {
    // Never freed: Bullet's allocator may be gone when statics are destroyed at exit.
    static auto* kept = new std::deque<FittedHull>();
    for (const FittedHull& fitted : *kept)
        if (fitted.points.size() == points.size() &&
            std::memcmp(fitted.points.data(), points.data(), points.size() * sizeof(Vector3)) == 0)
            return fitted;
    if (kept->size() >= kKeptHulls) kept->pop_front();
    FittedHull& fitted = kept->emplace_back();
    fitted.points = points;
    // Bullet grows a hull by its margin: shrink the hull first so the surface stays on the vertices.
    fitted.shrink = fitted.hull.compute(&fitted.points[0].x, sizeof(Vector3), static_cast<int>(points.size()),
                                        ShapeFit::kMargin, 0.25f);
    return fitted;
}

}  // namespace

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
    const FittedHull& fitted = HullOf(points);
    auto& shape = static_cast<HullShape&>(this->shape());
    if (fitted.shrink > 0 && fitted.hull.vertices.size() > 0) {
        shape.setMargin(fitted.shrink);
        shape.SetHull(fitted.hull);
    } else {
        // Flat or degenerate input: keep the points as given, with a hair of thickness.
        btAlignedObjectArray<btVector3> raw;
        for (const Vector3& p : points) raw.push_back(btVector3(p.x, p.y, p.z));
        shape.setMargin(ShapeFit::kMinExtent);
        shape.SetPoints(raw);
    }
}

}  // namespace engine
