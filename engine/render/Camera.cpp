#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera::~Camera() { active_.Remove(this); }

void Camera::OnActivityChanged(bool active) { active_.Set(this, active); }

Camera* Camera::main() {
    for (Camera* c : active_.items())
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    return active_.items().empty() ? nullptr : active_.items().front();
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.f;
}

float Camera::verticalFieldOfView() const {
    const float a = aspect();
    if (minimumAspect_ <= 0 || a >= minimumAspect_ || a <= 0) return fieldOfView_;
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * minimumAspect_ / a;
    return 2.f * std::atan(tanHalf) * Mathf::Rad2Deg;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Camera space looks along +z; OpenGL's eye space looks along -z: flip z after the inverse pose.
    const Quaternion q = transform().rotation();
    const Matrix4 inversePose =
        glm::mat4_cast(glm::conjugate(q)) * glm::translate(Matrix4(1.f), -transform().position());
    return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * inversePose;
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(verticalFieldOfView() * Mathf::Deg2Rad, aspect(), near_, far_);
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    return glm::conjugate(transform().rotation()) * (world - transform().position());
}

Vector3 Camera::FromCameraSpace(const Vector3& local) const {
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = ToCameraSpace(world);
    const float tanHalf = std::tan(verticalFieldOfView() * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's plane has no projection; keep the sign and avoid the division by zero.
    float depth = local.z;
    if (std::fabs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    const float ndcX = local.x / (depth * tanHalf * aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return Vector3(ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * float(Screen::width()), v.y * float(Screen::height()), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(verticalFieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float z = viewport.z;
    const Vector3 local((viewport.x * 2.f - 1.f) * tanHalf * aspect() * z,
                        (viewport.y * 2.f - 1.f) * tanHalf * z, z);
    return FromCameraSpace(local);
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport, near_));
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(viewport, near_ + 1.f));
    return Ray{nearPoint, Mathf::Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const float w = Screen::width() > 0 ? float(Screen::width()) : 1.f;
    const float h = Screen::height() > 0 ? float(Screen::height()) : 1.f;
    return ViewportPointToRay(Vector2(pixel.x / w, pixel.y / h));
}

}  // namespace engine
