#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "OffscreenFixture.h"
#include "engine/render/CoveringStrip.h"
#include "engine/render/Gl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"

using namespace engine;

namespace {
const Color kSky = Color::Hex(0x87CEEB);
}  // namespace

// A box straight ahead, lit by a sun behind the camera, goes through PNG and back.
TEST_F(OffscreenFixture, LitBoxShowsItsColourAtTheCentreAndTheClearColourInACorner) {
    struct Case {
        Color color;
    };
    const Case cases[] = {{Color(0.9f, 0.2f, 0.2f)}, {Color(0.2f, 0.8f, 0.3f)}, {Color(0.25f, 0.35f, 0.9f)}};
    for (const Case& c : cases) {
        FreshScene();
        RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f));
        AddCamera(Vector3(0, 0, -5), Vector3(0), kSky);
        Light* sun = AddSun(Vector3(0, 0, 0));  // shining along +z, straight at the box's front
        sun->SetColor(Color::White());
        sun->SetShadows(false);
        AddShape(MeshBuilder::Box(Vector3(2)), Vector3(0), std::make_shared<Material>(c.color));

        const std::string path = (std::filesystem::temp_directory_path() / "tindrel-render-box.png").string();
        ScreenCapture::CaptureScreenshot(path);
        engine_->Step(1.f / 60.f);
        RgbImage png;
        std::string error;
        ASSERT_TRUE(ScreenCapture::ReadPng(path, png, error)) << error;
        std::filesystem::remove(path);
        ASSERT_EQ(png.width, kWidth);
        ASSERT_EQ(png.height, kHeight);
        // Facing the sun head on: ambient plus full light, clamped at 1.
        const Color lit(std::min(1.f, c.color.r * 1.3f), std::min(1.f, c.color.g * 1.3f),
                        std::min(1.f, c.color.b * 1.3f));
        EXPECT_TRUE(ColorNear(png.At(kWidth / 2, kHeight / 2), lit, 0.03f));
        EXPECT_TRUE(ColorNear(png.At(0, 0), kSky, 0.01f));
        EXPECT_TRUE(ColorNear(png.At(kWidth - 1, kHeight - 1), kSky, 0.01f));
    }
}

// A box hovering over a lit ground casts its shadow straight down under a sun from above.
TEST_F(OffscreenFixture, SunCastsTheBoxShadowOnTheGround) {
    AddCamera(Vector3(0, 10, -10), Vector3(0), kSky);
    AddSun(Vector3(90, 0, 0));  // straight down
    AddShape(MeshBuilder::Plane(Vector2(40, 40)), Vector3(0), std::make_shared<Material>(Color::White()));
    // Off to the left of the view's centre, so the shadow under it and open ground can both be seen.
    AddShape(MeshBuilder::Box(Vector3(2, 0.5f, 2)), Vector3(-3, 3, 0),
             std::make_shared<Material>(Color(1, 0, 0)));
    const RgbImage frame = RenderFrame();
    auto groundAt = [&](const Vector3& p) {
        const Vector3 v = Camera::main()->WorldToViewportPoint(p);
        return frame.At(int(v.x * kWidth), int((1 - v.y) * kHeight));
    };
    const Color shadowed = groundAt(Vector3(-3, 0, 0));
    const Color open = groundAt(Vector3(3, 0, 0));
    EXPECT_LT(shadowed.g, open.g - 0.3f) << "shadowed " << shadowed.g << ", open " << open.g;
    EXPECT_GT(renderer().stats().shadowCasters, 0);
}

// Frames in flight draw into maps of their own (one shared map made every frame wait for the one
// before it); each frame still shows the shadow of where the caster is now, not where it was.
TEST_F(OffscreenFixture, AMovingCastersShadowFollowsItInEveryFrame) {
    AddCamera(Vector3(0, 10, -10), Vector3(0), kSky);
    AddSun(Vector3(90, 0, 0));
    AddShape(MeshBuilder::Plane(Vector2(40, 40)), Vector3(0), std::make_shared<Material>(Color::White()));
    MeshRenderer* box = AddShape(MeshBuilder::Box(Vector3(2, 0.5f, 2)), Vector3(-3, 3, 0),
                                 std::make_shared<Material>(Color(1, 0, 0)));
    std::vector<unsigned> maps;
    for (float x : {-3.f, 3.f, -3.f, 3.f}) {
        box->transform().SetPosition(Vector3(x, 3, 0));
        const RgbImage frame = RenderFrame();
        auto groundAt = [&](float at) {
            const Vector3 v = Camera::main()->WorldToViewportPoint(Vector3(at, 0, 0));
            return frame.At(int(v.x * kWidth), int((1 - v.y) * kHeight)).g;
        };
        EXPECT_LT(groundAt(x), groundAt(-x) - 0.3f) << "the shadow is not under the box at x = " << x;
        maps.push_back(renderer().stats().shadowMap);
    }
    EXPECT_NE(maps[0], maps[1]);
    EXPECT_EQ(maps[0], maps[2]);
    EXPECT_EQ(maps[1], maps[3]);
}

// The scene is left out under an opaque strip that spans the screen's width (a banner draws over it),
// and drawn in full when the strip is narrower, gone or would hide everything.
TEST_F(OffscreenFixture, TheSceneIsNotDrawnUnderAStripAcrossTheScreen) {
    struct Case {
        const char* name;
        bool top;
        int width, height;
        int coveredBottom, coveredTop;
    };
    const Case cases[] = {{"bottom strip", false, kWidth, 20, 20, 0},
                          {"top strip", true, kWidth + 40, 15, 0, 15},
                          {"narrower than the screen", false, kWidth - 1, 20, 0, 0},
                          {"the whole screen", false, kWidth, kHeight, 0, 0},
                          {"gone", false, kWidth, 20, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        AddCamera(Vector3(0, 0, -5), Vector3(0), kSky);
        AddShape(MeshBuilder::Box(Vector3(40, 40, 1)), Vector3(0),
                 std::make_shared<Material>(Color(1, 0, 0)));
        SceneObject* strip = scene().CreateObject("Strip");
        strip->AddComponent<CoveringStrip>(c.top, c.width, c.height);
        if (std::string(c.name) == "gone") SceneObject::Destroy(strip);
        const RgbImage frame = RenderFrame();
        const CoveringStrip::Rows rows = CoveringStrip::Covered(kWidth, kHeight);
        EXPECT_EQ(rows.bottom, c.coveredBottom);
        EXPECT_EQ(rows.top, c.coveredTop);
        // Rows of the image run from the top.
        for (int y : {0, c.coveredTop - 1, c.coveredTop, kHeight / 2, kHeight - c.coveredBottom - 1,
                      kHeight - c.coveredBottom, kHeight - 1}) {
            if (y < 0 || y >= kHeight) continue;
            const bool hidden = y < c.coveredTop || y >= kHeight - c.coveredBottom;
            EXPECT_EQ(bool(ColorNear(frame.At(kWidth / 2, y), kSky, 0.05f)), hidden) << "row " << y;
        }
    }
}

// Beyond the fog's end only the fog colour shows; before its start the object's own colour.
TEST_F(OffscreenFixture, FogHidesFarObjectsAndLeavesNearOnes) {
    const Color fog(0.9f, 0.6f, 0.3f);
    struct Case {
        float distance;
        Color expected;
    };
    auto unlit = std::make_shared<Material>(Color(0.1f, 0.2f, 0.9f));
    unlit->SetUnlit(true);
    const Case cases[] = {{10, unlit->color()}, {60, fog}};
    for (const Case& c : cases) {
        FreshScene();
        RenderSettings::SetFog(true);
        RenderSettings::SetFogColor(fog);
        RenderSettings::SetFogDistances(20, 40);
        AddCamera(Vector3(0), Vector3(0, 0, 1), kSky);
        AddShape(MeshBuilder::Box(Vector3(c.distance)), Vector3(0, 0, c.distance * 1.5f), unlit);
        const RgbImage frame = RenderFrame();
        EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), c.expected, 0.02f)) << "at " << c.distance;
    }
}

// Disabled renderers and inactive objects are not drawn; overlays come last, highest layer on top.
TEST_F(OffscreenFixture, OnlyEnabledRenderersDrawAndOverlaysStackByLayer) {
    struct Fill : RenderOverlay {
        Fill(int layer, Color c) : layer_(layer), color_(c) {}
        int overlayLayer() const override { return layer_; }
        void DrawOverlay(int, int) override {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 8, 8);  // the bottom-left corner
            glClearColor(color_.r, color_.g, color_.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        int layer_;
        Color color_;
    };
    auto unlit = std::make_shared<Material>(Color(1, 1, 0));
    unlit->SetUnlit(true);
    AddCamera(Vector3(0, 0, -5), Vector3(0), kSky);
    MeshRenderer* disabled = AddShape(MeshBuilder::Box(Vector3(1)), Vector3(-1.5f, 0, 0), unlit);
    MeshRenderer* inactive = AddShape(MeshBuilder::Box(Vector3(1)), Vector3(1.5f, 0, 0), unlit);
    disabled->SetEnabled(false);
    inactive->sceneObject().SetActive(false);
    Fill top(5, Color(0, 1, 0)), bottom(1, Color(1, 0, 0));
    Renderer::AddOverlay(&top);
    Renderer::AddOverlay(&bottom);
    const RgbImage frame = RenderFrame();
    Renderer::RemoveOverlay(&top);
    Renderer::RemoveOverlay(&bottom);
    EXPECT_EQ(renderer().stats().objects, 0);
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 8; x < kWidth; x += 4)
            ASSERT_TRUE(ColorNear(frame.At(x, y), kSky, 0.01f)) << x << "," << y;
    EXPECT_TRUE(ColorNear(frame.At(2, kHeight - 3), Color(0, 1, 0), 0.01f));
}

// Objects sharing a material and a mesh are one instanced draw.
TEST_F(OffscreenFixture, SameMaterialAndMeshBatchIntoOneDraw) {
    AddCamera(Vector3(0, 0, -20), Vector3(0), kSky);
    auto mesh = MeshBuilder::Box(Vector3(1));
    auto red = std::make_shared<Material>(Color(1, 0, 0));
    auto blue = std::make_shared<Material>(Color(0, 0, 1));
    for (int i = 0; i < 10; ++i) AddShape(mesh, Vector3(float(i - 5), 0, 0), i % 2 ? red : blue);
    // A per-object copy leaves its batch.
    AddShape(mesh, Vector3(0, 2, 0), red)->material().SetColor(Color(1, 1, 1));
    RenderFrame();
    EXPECT_EQ(renderer().stats().objects, 11);
    EXPECT_EQ(renderer().stats().drawCalls, 3);
}

// Only what lies in the camera's view is drawn: nothing behind it, beside it or past its far plane.
TEST_F(OffscreenFixture, RenderersOutsideTheViewAreNotDrawn) {
    auto unlit = std::make_shared<Material>(Color(1, 1, 0));
    unlit->SetUnlit(true);
    Camera* camera = AddCamera(Vector3(0, 0, -5), Vector3(0), kSky);
    camera->SetClipPlanes(0.3f, 50);
    auto mesh = MeshBuilder::Box(Vector3(1));
    AddShape(mesh, Vector3(0), unlit);
    AddShape(mesh, Vector3(0.5f, 0, 40), unlit);  // far, still inside
    AddShape(mesh, Vector3(0, 0, -10), unlit);    // behind the camera
    AddShape(mesh, Vector3(60, 0, 0), unlit);     // far to the side
    AddShape(mesh, Vector3(0, 0, 60), unlit);     // past the far plane
    RenderFrame();
    EXPECT_EQ(renderer().stats().objects, 2);
}

// Particles are drawn as camera-facing discs over the scene, and only while alive.
TEST_F(OffscreenFixture, ParticlesShowWhileAliveAsDiscsFacingTheCamera) {
    AddCamera(Vector3(0, 0, -5), Vector3(0), kSky);
    SceneObject* o = scene().CreateObject("Puff");
    ParticleSystem::Settings s;
    s.looping = false;
    s.duration = 0.1f;
    s.rateOverTime = 0;
    s.bursts = {{0, 1}};
    s.startSpeed = 0;
    s.startSize = 3;
    s.startLifetime = 0.05f;
    s.startColor = Color(1, 0, 0);
    o->AddComponent<ParticleSystem>(s);
    const RgbImage alive = RenderFrame();
    EXPECT_TRUE(ColorNear(alive.At(kWidth / 2, kHeight / 2), Color(1, 0, 0), 0.02f));
    // The quad reaches 23 pixels each way; its corner region lies outside the disc.
    EXPECT_TRUE(ColorNear(alive.At(kWidth / 2 + 20, kHeight / 2 + 20), kSky, 0.02f))
        << "a disc, not a square";
    EXPECT_EQ(renderer().stats().particles, 1);
    RenderFrame();
    RenderFrame();
    const RgbImage gone = RenderFrame();
    EXPECT_TRUE(ColorNear(gone.At(kWidth / 2, kHeight / 2), kSky, 0.01f));
}
