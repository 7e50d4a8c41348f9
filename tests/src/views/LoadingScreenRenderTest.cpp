#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "src/content/Scenes.h"
#include "src/views/LoadingManager.h"
#include "src/views/LoadingViewController.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

// The "Loading" scene as the game draws it: after 20 frames the bar is filled to 38 percent, orange
// up to there and the dark track beyond.
class LoadingScreenRenderTest : public OffscreenFixture {};

TEST_F(LoadingScreenRenderTest, TheBarShowsItsFillOnScreen) {
    engine::UiRenderer ui;
    LoadingManager::SetTargetScene("");
    RegisterScenes();
    ASSERT_TRUE(engine_->LoadSceneImmediate("Loading"));
    for (int i = 0; i < 19; ++i) engine_->Step(1.f / 60.f);
    const engine::RgbImage frame = RenderFrame();
    ASSERT_GT(frame.width, 0);

    LoadingViewController* view = ViewManager::Instance->LoadingViewController();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->sceneObject().FindInTree("LoadingPercent")->GetComponent<engine::Text>()->text(), "38%");

    // The bar spans x 416..1504 of the reference layout at y 250; 38% ends at about x 829.
    auto at = [&](float x, float y) {
        return frame.At(static_cast<int>(x / 1920.f * float(frame.width)),
                        static_cast<int>((1.f - y / 1080.f) * float(frame.height)));
    };
    EXPECT_TRUE(ColorNear(at(600, 250), engine::Color::Hex(0xFF8A2A), 0.08f));
    const engine::Color track = at(1200, 250);
    EXPECT_LT(track.r, 0.2f);
    EXPECT_LT(track.g, 0.2f);
}

}  // namespace
}  // namespace Tindrel
