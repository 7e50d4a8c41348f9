#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A turned, moved camera with a square 90 degree view from 1 to 10 ahead: in its own frame the
// view holds |right| <= forward, |up| <= forward, 1 <= forward <= 10. Built from the camera's
// view-projection, as the renderer builds its culling frustum. The side planes are slanted, so a
// box whose near face sits just outside one still reaches in by its far corner.
TEST(FrustumTest, BoxesAndPointsAgainstEachPlaneOfACameraView) {
    Engine engine;
    SceneObject* o = engine.activeScene().CreateObject("Camera");
    const Vector3 eye(10, 2, -3);
    o->transform().SetPosition(eye);
    o->transform().SetRotation(Mathf::Euler(0, 90, 0));  // looking along +x; its right is -z
    Camera* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(90);
    camera->SetAspect(1);
    camera->SetClipPlanes(1, 10);
    const Frustum frustum(camera->viewProjectionMatrix());
    const auto at = [&](float right, float up, float forward) { return eye + Vector3(forward, up, -right); };

    struct Case {
        const char* what;
        Vector3 local;  // right, up, forward
        float size;     // cube edge; 0 is a point
        bool inside;
    };
    const Case cases[] = {
        {"middle", {0, 0, 5}, 0.2f, true},
        {"point in the middle", {0, 0, 5}, 0, true},
        {"larger than the whole view", {0, 0, 5}, 100, true},
        {"behind the eye", {0, 0, -5}, 0.2f, false},
        {"point just inside right", {4.9f, 0, 5}, 0, true},
        {"point just outside right", {5.1f, 0, 5}, 0, false},
        {"outside right", {5.35f, 0, 5}, 0.2f, false},
        {"straddling right", {5.05f, 0, 5}, 0.2f, true},
        {"outside left", {-5.35f, 0, 5}, 0.2f, false},
        {"straddling left", {-5.05f, 0, 5}, 0.2f, true},
        {"point just outside left", {-5.1f, 0, 5}, 0, false},
        {"outside top", {0, 5.35f, 5}, 0.2f, false},
        {"straddling top", {0, 5.05f, 5}, 0.2f, true},
        {"point just outside top", {0, 5.1f, 5}, 0, false},
        {"outside bottom", {0, -5.35f, 5}, 0.2f, false},
        {"straddling bottom", {0, -5.05f, 5}, 0.2f, true},
        {"point just inside bottom", {0, -4.9f, 5}, 0, true},
        {"before the near plane", {0, 0, 0.8f}, 0.2f, false},
        {"straddling the near plane", {0, 0, 0.95f}, 0.2f, true},
        {"point just before the near plane", {0, 0, 0.98f}, 0, false},
        {"point just past the near plane", {0, 0, 1.02f}, 0, true},
        {"beyond the far plane", {0, 0, 10.2f}, 0.2f, false},
        {"straddling the far plane", {0, 0, 10.05f}, 0.2f, true},
        {"point just beyond the far plane", {0, 0, 10.05f}, 0, false},
        {"point just short of the far plane", {0, 0, 9.95f}, 0, true},
        {"wide but beside the view", {12, 0, 5}, 6.8f, false},
        {"wide, reaching into the view", {12, 0, 5}, 7.2f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Intersects(Bounds(at(c.local.x, c.local.y, c.local.z), Vector3(c.size))), c.inside)
            << c.what;
    }
}

}  // namespace
