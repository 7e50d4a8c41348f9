#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of a local radius around a local centre; a non-uniform scale grows it by its largest axis.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vector3& center = Vector3(0.f));

    float radius() const { return radius_; }
    const Vector3& center() const { return center_; }
    void SetRadius(float radius);
    void SetCenter(const Vector3& center);

    Bounds bounds() const override;

protected:
    void FitShape(const Vector3& scale) override;
    Vector3 localShapeCenter() const override { return center_; }

private:
    float WorldRadius(const Vector3& scale) const;

    float radius_;
    Vector3 center_;
};

}  // namespace engine
