#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The hierarchy itself
// lives on SceneObject (which owns its children); Transform is the spatial view of it.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        MarkChanged();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkChanged();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& deg);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& deg);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    // Assigning a facing normalises it and turns the object so its +z points along it.
    void SetForward(const Vector3& dir);
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDeg);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3(0, 1, 0));

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    // Hierarchy (delegates to the scene object).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(const char* name) const;
    Transform* root() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;

    // Change stamps let caches (collider poses) skip objects that did not move: every change of the
    // local placement, or of the parent, takes a fresh stamp from one ever-growing counter. A world
    // pose changed after stamp S when this transform or an ancestor has a stamp above S.
    uint64_t changeStamp() const { return changeStamp_; }
    static uint64_t latestChangeStamp() { return latestStamp_; }
    void MarkChanged() { changeStamp_ = ++latestStamp_; }

private:
    SceneObject& owner_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    uint64_t changeStamp_ = 0;
    static inline uint64_t latestStamp_ = 0;
};

}  // namespace engine
