#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/math/Mathf.h"

using engine::Vector2;

// The reference layout fits every screen shape: width and height are matched halfway in log space.
TEST(CanvasScale, MatchesWidthAndHeightHalfway) {
    struct Case {
        int w, h;
        float expected;
    } cases[] = {
        {1920, 1080, 1.f},
        {1280, 720, 2.f / 3.f},
        {3840, 2160, 2.f},
        {2400, 1080, std::sqrt(1.25f)},  // a tall phone: wider, same height
        {1920, 1200, std::sqrt(1200.f / 1080.f)},
        {1080, 1920, std::sqrt(1080.f / 1920.f * 1920.f / 1080.f)},  // portrait: the two cancel out
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Canvas::ScaleFactorFor(Vector2(float(c.w), float(c.h)),
                                                   engine::Canvas::kReferenceResolution, 0.5f),
                    c.expected, 1e-5f)
            << c.w << "x" << c.h;
    }
}

TEST_F(UiFixture, RectsFollowAnchorsPivotAndScreenScale) {
    engine::Screen::SetSize(1280, 720);  // scale 2/3: the reference layout shrinks uniformly
    engine::SceneObject& canvas = MakeCanvas();
    engine::RectTransform* panel = engine::UiFactory::CreateRect(canvas, "Panel");
    panel->Stretch(Vector2(40, 40), Vector2(40, 40));
    engine::RectTransform* corner = engine::UiFactory::CreateRect(panel->sceneObject(), "Corner");
    corner->Place(Vector2(1, 1), Vector2(-10, -20), Vector2(200, 100));  // pivot at its top right
    engine::RectTransform* centered = engine::UiFactory::CreateRect(panel->sceneObject(), "Centered");
    centered->Place(Vector2(0.5f), Vector2(100, 0), Vector2(300, 50), Vector2(0.5f));

    const float s = 2.f / 3.f;
    struct Case {
        engine::RectTransform* rect;
        Vector2 normalized;
        Vector2 expectedPixels;
    } cases[] = {
        {panel, Vector2(0, 0), Vector2(40, 40) * s},       {panel, Vector2(1, 1), Vector2(1880, 1040) * s},
        {corner, Vector2(1, 1), Vector2(1870, 1020) * s},  {corner, Vector2(0, 0), Vector2(1670, 920) * s},
        {centered, Vector2(0.5f), Vector2(1060, 540) * s}, {centered, Vector2(0, 0), Vector2(910, 515) * s},
    };
    for (const Case& c : cases) {
        const Vector2 p = c.rect->ScreenPoint(c.normalized);
        EXPECT_NEAR(p.x, c.expectedPixels.x, 1e-3f) << c.rect->sceneObject().name();
        EXPECT_NEAR(p.y, c.expectedPixels.y, 1e-3f) << c.rect->sceneObject().name();
    }
}

TEST_F(UiFixture, ScaleAndRotationTurnTheRectAboutItsPivot) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::RectTransform* r = engine::UiFactory::CreateRect(canvas, "Turned");
    r->Place(Vector2(0), Vector2(500, 500), Vector2(200, 100), Vector2(0.5f));
    r->transform().SetLocalEulerAngles(engine::Vector3(0, 0, 90));
    r->transform().SetLocalScale(engine::Vector3(2, 1, 1));

    // Local +x (scaled twice) now points up the screen.
    const Vector2 right = r->ScreenPoint(Vector2(1, 0.5f));
    EXPECT_NEAR(right.x, 500.f, 1e-3f);
    EXPECT_NEAR(right.y, 700.f, 1e-3f);
    EXPECT_TRUE(r->ContainsScreenPoint(Vector2(500, 690)));
    EXPECT_FALSE(r->ContainsScreenPoint(Vector2(690, 500)));

    // A rectangle scaled to nothing has no inside, and asking does not divide by zero.
    r->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    EXPECT_FALSE(r->ContainsScreenPoint(Vector2(500, 500)));
}
