#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Ray.h"

namespace engine {

// A perspective camera looking along its object's +z, with +x to the right and +y up on screen.
// The mapping between world, viewport and screen is plain math, so it works with no GL context
// (headless bullets still know when they leave the screen).
class Camera : public Component {
public:
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // On a screen narrower than this aspect the vertical view widens, so the camera still sees as far
    // to the sides as at this aspect (a scene framed for landscape stays whole in portrait); 0 never.
    float minimumAspect() const { return minimumAspect_; }
    void SetMinimumAspect(float aspect) { minimumAspect_ = aspect; }
    // The vertical field of view in use, in degrees: fieldOfView, widened below the minimum aspect.
    float verticalFieldOfView() const;
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    // Width over height: the screen's unless set (0 follows the screen again).
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // Projection times view: world to clip space (world-space UI draws with it).
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // x and y in 0..1 across the view (0,0 bottom left), z the distance in front of the camera along
    // its facing; negative z is behind it (x and y then mirror, as the projection does).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // As above in pixels of engine::Screen.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The point at viewport (x, y) and distance z in front.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through a viewport point / a pixel (origin bottom left).
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& pixel) const;

    // The first active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras() { return active_.items(); }

protected:
    void OnActivityChanged(bool active) override;

private:
    // Camera space: x right, y up, z forward.
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 FromCameraSpace(const Vector3& local) const;

    static inline ActiveList<Camera> active_;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    float aspect_ = 0;
    float minimumAspect_ = 0;
    Color background_{0.19f, 0.3f, 0.47f};
};

}  // namespace engine
