#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// No window: the mapping is plain math.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1600, 900);
        engine_ = std::make_unique<Engine>();
        SceneObject* o = engine_->activeScene().CreateObject("Camera");
        // Turned and moved, so a mapping that ignored the pose would fail.
        o->transform().SetPosition(Vector3(10, 2, -3));
        o->transform().SetRotation(Mathf::Euler(0, 90, 0));  // looking along +x; its right is -z
        camera_ = o->AddComponent<Camera>();
        camera_->SetFieldOfView(60);
    }
    // A point given in the camera's own frame (x right, y up, z forward).
    Vector3 InFront(float right, float up, float forward) const {
        return Vector3(10, 2, -3) + Vector3(forward, up, -right);
    }
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(CameraTest, WorldToViewportPlacesPointsAroundTheView) {
    const float t = std::tan(30 * Mathf::Deg2Rad);  // half the view's height at distance 1
    const float a = 1600.f / 900.f;
    struct Case {
        const char* name;
        Vector3 local;
        Vector3 expected;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, {0.5f, 0.5f, 5}},
        {"left edge", {-5 * t * a, 0, 5}, {0, 0.5f, 5}},
        {"right, halfway out", {2.5f * t * a, 0, 5}, {0.75f, 0.5f, 5}},
        {"top edge", {0, 8 * t, 8}, {0.5f, 1, 8}},
        {"behind", {0, 0, -4}, {0.5f, 0.5f, -4}},
        {"behind and right mirrors to the left", {4 * t * a, 0, -4}, {0, 0.5f, -4}},
    };
    for (const Case& c : cases) {
        const Vector3 v = camera_->WorldToViewportPoint(InFront(c.local.x, c.local.y, c.local.z));
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
    }
}

// With a minimum aspect, a screen narrower than it sees as far to the sides as that aspect would
// (the vertical view widens); wider screens see as before.
TEST_F(CameraTest, AMinimumAspectKeepsTheSidesInViewOnNarrowScreens) {
    const float t = std::tan(30 * Mathf::Deg2Rad);
    const float wide = 16.f / 9.f;
    camera_->SetMinimumAspect(wide);
    const struct {
        int width, height;
        float fieldOfView;
    } cases[] = {{1600, 900, 60.f},
                 {2560, 1080, 60.f},
                 {720, 1280, 2.f * std::atan(t * wide / (720.f / 1280.f)) * Mathf::Rad2Deg}};
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(camera_->verticalFieldOfView(), c.fieldOfView, 1e-3f) << c.width << "x" << c.height;
        // The 16:9 view's left edge at distance 5 stays in view (on the edge once the view widens).
        const Vector3 edge = camera_->WorldToViewportPoint(InFront(-5 * t * wide, 0, 5));
        EXPECT_NEAR(
            edge.x,
            c.width * 9 >= c.height * 16 ? 0.5f - 0.5f * wide / (float(c.width) / float(c.height)) : 0.f,
            1e-4f);
    }
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePointItCameFrom) {
    const Vector3 targets[] = {InFront(1, -2, 7), InFront(-3, 1, 12), InFront(0, 0, 2)};
    for (const Vector3& target : targets) {
        const Vector3 screen = camera_->WorldToScreenPoint(target);
        const Ray ray = camera_->ScreenPointToRay(Vector2(screen));
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_NEAR(glm::length(ray.GetPoint(along) - target), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // It starts on the near plane.
        EXPECT_NEAR(camera_->WorldToViewportPoint(ray.origin).z, camera_->nearClipPlane(), 1e-4f);
    }
}

// The renderer's matrices agree with the plain mapping.
TEST_F(CameraTest, ViewProjectionMatchesWorldToViewport) {
    const Vector3 p = InFront(2, 1, 9);
    const Vector4 clip = camera_->viewProjectionMatrix() * Vector4(p, 1);
    const Vector3 v = camera_->WorldToViewportPoint(p);
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    EXPECT_NEAR(clip.w, v.z, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    SceneObject* other = engine_->activeScene().CreateObject("Tagged");
    Camera* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera_);  // no tag anywhere: the first
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), camera_);
    camera_->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
