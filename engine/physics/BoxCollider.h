#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of a local size around a local centre.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vector3& size = Vector3(1.f), const Vector3& center = Vector3(0.f));

    const Vector3& center() const { return center_; }
    const Vector3& size() const { return size_; }
    void SetCenter(const Vector3& center);
    void SetSize(const Vector3& size);

    Bounds bounds() const override;

protected:
    void FitShape(const Vector3& scale) override;
    Vector3 localShapeCenter() const override { return center_; }

private:
    Vector3 size_;
    Vector3 center_;
};

}  // namespace engine
