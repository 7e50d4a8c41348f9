/*
 * Lets tests render real frames off screen and look at the pixels. The window and renderer are
 * made once, on first use, and shared by the tests in the program, while SetUp and TearDown give
 * each test its own engine. A test fills the scene through the Add helpers, calls RenderFrame to
 * step the engine and get the picture, and compares colours with ColorNear. Where no renderer can
 * be made, tests are skipped rather than failed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbImage.h"
#include "engine/render/ScreenCapture.h"

// One hidden offscreen window and renderer for the whole test program (a context takes a while to
// make); each test gets a fresh engine with the renderer as its only system.
class OffscreenFixture : public ::testing::Test {
protected:
    // The window is asked for at this size, and tests use the same numbers to turn viewport
    // positions into pixels.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    // The renderer is tried only once there is a window. If either fails, renderer stays null and
    // error holds the reason that SetUp prints.
    struct Context {
        std::unique_ptr<engine::Window> window;
        std::unique_ptr<engine::Renderer> renderer;
        std::string error;
        Context() {
            window = engine::Window::Create({"tindrel test", kWidth, kHeight, true, false}, error);
            if (window) renderer = engine::Renderer::Create(error);
        }
        ~Context() {
            renderer.reset();  // its GL objects go before the context
            window.reset();
        }
    };
    static Context& Shared() {
        // A function static is built on the first call, so a program that runs none of these tests
        // makes no window.
        static Context context;
        return context;
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, so renderer() is not
        // reached with a null pointer.
        if (!Shared().renderer) GTEST_SKIP() << "no OpenGL context can be made here: " << Shared().error;
        FreshScene();
    }
    // A new engine with an empty scene and default lighting (for a table of cases in one test).
    void FreshScene() {
        // The old engine goes before the static state is reset. The assignment below would on its
        // own build the new engine while the old one still lived.
        engine_.reset();
        Shared().window->RefreshScreenSize();
        engine::RenderSettings::Reset();
        engine::SceneLoader::Clear();
        engine_ = std::make_unique<engine::Engine>();
        // The context keeps ownership; the engine only gets a raw pointer and is gone by TearDown,
        // long before the renderer.
        engine_->AddSystem(Shared().renderer.get());
    }
    // Also runs after a skip, when engine_ is null and reset does nothing.
    void TearDown() override { engine_.reset(); }

    engine::Scene& scene() { return engine_->activeScene(); }
    engine::Renderer& renderer() { return *Shared().renderer; }

    engine::Camera* AddCamera(const engine::Vector3& position, const engine::Vector3& lookAt,
                              const engine::Color& background) {
        engine::SceneObject* o = scene().CreateObject("Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(position);
        // The two points must differ, since their difference is the viewing direction: from (0, 0,
        // -5) to the origin it is (0, 0, 5), along +z.
        o->transform().SetRotation(engine::Mathf::LookRotation(lookAt - position));
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(background);
        return camera;
    }
    engine::Light* AddSun(const engine::Vector3& eulerDegrees) {
        engine::SceneObject* o = scene().CreateObject("Sun");
        o->transform().SetRotation(engine::Mathf::Euler(eulerDegrees));
        return o->AddComponent<engine::Light>();
    }
    engine::MeshRenderer* AddShape(std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                                   std::shared_ptr<engine::Material> material) {
        engine::SceneObject* o = scene().CreateObject("Shape");
        o->transform().SetPosition(position);
        o->AddComponent<engine::MeshFilter>(std::move(mesh));
        return o->AddComponent<engine::MeshRenderer>(std::move(material));
    }

    // Steps one frame and answers what it drew, read back at the frame's end.
    engine::RgbImage RenderFrame() {
        engine::RgbImage image;
        // The request has to come before Step and be answered within it, because the callback
        // writes to a local of this function.
        engine::ScreenCapture::RequestNextFrame([&image](const engine::RgbImage& frame) { image = frame; });
        engine_->Step(1.f / 60.f);
        return image;
    }

    std::unique_ptr<engine::Engine> engine_;
};

// Colour channels within a tolerance, with a readable failure.
inline ::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected,
                                            float tolerance) {
    // Alpha is not compared. A difference equal to the tolerance passes, and the result converts
    // to bool for tests that expect a mismatch.
    const float d[3] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b};
    for (float v : d)
        if (v > tolerance || v < -tolerance)
            return ::testing::AssertionFailure()
                   << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not within "
                   << tolerance << " of (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}
