#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"

using engine::Color;
using engine::SpriteFactory;
using engine::Vector2;

// What the canvases draw reaches the frame: colours blended by their canvas groups over the scene,
// texts as glyphs, filled images only as far as their fill.
class UiRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        AddCamera(engine::Vector3(0, 0, -10), engine::Vector3(0), Color(0, 0, 1));
        canvas_ = scene().CreateObject("Canvas");
        engine::UiFactory::AddScreenCanvas(*canvas_);
    }
    // A pixel by its position in the reference layout (1920 x 1080 units stretched over the frame).
    static Color At(const engine::RgbImage& image, Vector2 reference) {
        const int x = static_cast<int>(reference.x / 1920.f * float(image.width));
        const int y = static_cast<int>((1.f - reference.y / 1080.f) * float(image.height));
        return image.At(x, y);
    }

    engine::UiRenderer ui_;
    engine::SceneObject* canvas_ = nullptr;
};

TEST_F(UiRenderTest, CanvasGroupAlphaBlendsTheDrawnColour) {
    engine::Image* left = engine::UiFactory::CreateImage(*canvas_, "Left", Color(1, 0, 0));
    engine::UiFactory::RectOf(*left)->SetAnchors(Vector2(0), Vector2(0.5f, 1));
    engine::UiFactory::RectOf(*left)->SetSizeDelta(Vector2(0));
    left->sceneObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::Image* bar = engine::UiFactory::CreateImage(*canvas_, "Bar", Color(0, 1, 0));
    engine::UiFactory::RectOf(*bar)->SetAnchors(Vector2(0.5f, 0), Vector2(1, 1));
    engine::UiFactory::RectOf(*bar)->SetSizeDelta(Vector2(0));
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);

    const engine::RgbImage frame = RenderFrame();
    ASSERT_GT(frame.width, 0);
    EXPECT_TRUE(ColorNear(At(frame, Vector2(400, 540)), Color(0.5f, 0, 0.5f), 0.02f));
    EXPECT_TRUE(ColorNear(At(frame, Vector2(1200, 540)), Color(0, 1, 0), 0.02f));  // inside the fill
    EXPECT_TRUE(ColorNear(At(frame, Vector2(1700, 540)), Color(0, 0, 1), 0.02f));  // past it: the scene
}

// A sprite drawn by its cover gives the very pixels it gives as one quad, at sizes that shrink and
// stretch the picture.
TEST_F(UiRenderTest, ASpriteDrawnByItsCoverLooksAsDrawnWhole) {
    const auto covered = SpriteFactory::Ring(0.05f);
    ASSERT_FALSE(covered->cover().empty());
    const auto whole =
        std::make_shared<const engine::Sprite>(covered->sharedTexture(), covered->uv(), covered->pixelSize());
    engine::Image* image = engine::UiFactory::CreateImage(*canvas_, "Ring", Color(1, 0.8f, 0.2f, 0.7f));
    for (const Vector2 size : {Vector2(300, 300), Vector2(1500, 900), Vector2(90, 140)}) {
        engine::UiFactory::RectOf(*image)->SetSizeDelta(size);
        image->SetSprite(covered);
        const engine::RgbImage a = RenderFrame();
        image->SetSprite(whole);
        const engine::RgbImage b = RenderFrame();
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
        EXPECT_EQ(differing, 0u) << "at " << size.x << " x " << size.y;
    }
}

TEST_F(UiRenderTest, TextDrawsGlyphsInItsColour) {
    engine::Text* text = engine::UiFactory::CreateText(*canvas_, "Label", "88", 900.f, Color(1, 1, 0),
                                                       engine::TextAnchor::MiddleCenter, true);
    engine::UiFactory::RectOf(*text)->Stretch();
    const engine::RgbImage frame = RenderFrame();
    ASSERT_GT(frame.width, 0);
    int yellow = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (ColorNear(frame.At(x, y), Color(1, 1, 0), 0.1f)) ++yellow;
    const int total = frame.width * frame.height;
    EXPECT_GT(yellow, total / 20);
    EXPECT_LT(yellow, total / 2);
}

TEST_F(UiRenderTest, AWorldSpaceCanvasDrawsWhereTheCameraSeesIt) {
    // A 2 x 2 world-unit sign at the origin, 10 units in front of the camera, its left half red.
    engine::SceneObject* sign = scene().CreateObject("Sign");
    sign->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)->SetWorldRect(Vector2(100));
    sign->transform().SetLocalScale(engine::Vector3(0.02f));
    engine::Image* half = engine::UiFactory::CreateImage(*sign, "Half", Color(1, 0, 0));
    engine::UiFactory::RectOf(*half)->SetAnchors(Vector2(0), Vector2(0.5f, 1));
    engine::UiFactory::RectOf(*half)->SetSizeDelta(Vector2(0));

    const engine::RgbImage frame = RenderFrame();
    ASSERT_GT(frame.width, 0);
    const int cx = frame.width / 2, cy = frame.height / 2;
    EXPECT_TRUE(ColorNear(frame.At(cx - 2, cy), Color(1, 0, 0), 0.02f));
    EXPECT_TRUE(ColorNear(frame.At(cx + 2, cy), Color(0, 0, 1), 0.02f));
    EXPECT_TRUE(ColorNear(frame.At(2, 2), Color(0, 0, 1), 0.02f));
}
