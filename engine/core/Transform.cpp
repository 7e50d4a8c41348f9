#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

Vector3 Transform::localEulerAngles() const { return Mathf::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Mathf::Euler(deg)); }

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? Vector3(p->localToWorldMatrix() * Vector4(localPosition_, 1.f)) : localPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::eulerAngles() const { return Mathf::EulerAngles(rotation()); }

void Transform::SetPosition(const Vector3& pos) {
    const Transform* p = parent();
    SetLocalPosition(p ? Vector3(p->worldToLocalMatrix() * Vector4(pos, 1.f)) : pos);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * q) : q);
}

void Transform::SetEulerAngles(const Vector3& deg) { SetRotation(Mathf::Euler(deg)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& dir) { SetRotation(Mathf::LookRotation(Mathf::Normalized(dir))); }

void Transform::Rotate(const Vector3& eulerDeg) { SetLocalRotation(localRotation_ * Mathf::Euler(eulerDeg)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    SetRotation(Mathf::LookRotation(worldPoint - position(), up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->sceneObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::GetChild(size_t index) const {
    return index < owner_.childCount() ? &owner_.GetChild(index)->transform() : nullptr;
}

Transform* Transform::Find(const char* name) const {
    // A path of child names separated by "/".
    std::string_view path(name);
    const SceneObject* at = &owner_;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at && at != &owner_ ? &const_cast<SceneObject*>(at)->transform() : nullptr;
}

Transform* Transform::root() const { return &owner_.root()->transform(); }
void Transform::SetAsFirstSibling() { owner_.SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(static_cast<size_t>(-1)); }
void Transform::SetSiblingIndex(size_t index) { owner_.SetSiblingIndex(index); }
size_t Transform::GetSiblingIndex() const { return owner_.GetSiblingIndex(); }

}  // namespace engine
