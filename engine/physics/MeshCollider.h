#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a mesh's vertices (local to the object). Without vertices it is never found.
class MeshCollider : public Collider {
public:
    MeshCollider();
    explicit MeshCollider(std::span<const Vector3> vertices);

    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<Vector3>& vertices() const { return vertices_; }

    // The box around the transformed vertices: tight, so it does not grow as the object turns.
    Bounds bounds() const override;

protected:
    void FitShape(const Vector3& scale) override;
    Vector3 localShapeCenter() const override { return localCenter_; }
    bool hasGeometry() const override { return !vertices_.empty(); }

private:
    std::vector<Vector3> vertices_;
    Vector3 localCenter_{0.f};
};

}  // namespace engine
