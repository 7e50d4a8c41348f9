#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiMesh.h"

using engine::Vector2;

// A 600 x 400 list centred on the screen (y 340..740) holding ten 120-high rows.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
        scroll_ = engine::UiFactory::CreateScrollView(*canvas_, "List", false, true);
        engine::UiFactory::RectOf(*scroll_)->Place(Vector2(0), Vector2(960, 540), Vector2(600, 400),
                                                   Vector2(0.5f));
        scroll_->content()->SetSizeDelta(Vector2(0, 1200));
        for (int i = 0; i < 10; ++i) {
            engine::Image* row = engine::UiFactory::CreateImage(
                scroll_->content()->sceneObject(), "Row" + std::to_string(i), engine::Color::White());
            engine::RectTransform* r = engine::UiFactory::RectOf(*row);
            r->SetAnchors(Vector2(0, 1), Vector2(1, 1));
            r->SetPivot(Vector2(0.5f, 1));
            r->SetAnchoredPosition(Vector2(0, -120.f * float(i)));
            r->SetSizeDelta(Vector2(0, 110));
            rows_[i] = row;
        }
        Step();
    }
    float offset() const { return scroll_->content()->anchoredPosition().y; }
    void Drag(Vector2 from, Vector2 to) {
        engine::Input::PointerDown(0, from);
        Step();
        engine::Input::PointerMove(0, to);
        Step();
        engine::Input::PointerUp(0, to);
        Step();
    }

    engine::SceneObject* canvas_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    engine::Image* rows_[10] = {};
};

TEST_F(ScrollRectTest, DragAndWheelStayWithinTheEdges) {
    scroll_->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll_->normalizedPosition().y, 1.f);  // at the top
    Drag(Vector2(960, 500), Vector2(960, 800));
    EXPECT_FLOAT_EQ(offset(), 300.f);
    Drag(Vector2(960, 500), Vector2(960, 1000));
    EXPECT_FLOAT_EQ(offset(), 800.f);  // 1200 of content in a 400 view: 800 is the bottom
    EXPECT_FLOAT_EQ(scroll_->normalizedPosition().y, 0.f);
    Drag(Vector2(960, 700), Vector2(960, 300));
    EXPECT_FLOAT_EQ(offset(), 400.f);
    Drag(Vector2(1200, 700), Vector2(300, 700));  // sideways does nothing to a vertical list
    EXPECT_FLOAT_EQ(offset(), 400.f);

    engine::Input::PointerDown(0, Vector2(960, 540));  // the wheel acts where the pointer was last
    Step();
    engine::Input::PointerUp(0, Vector2(960, 540));
    engine::Input::Wheel(2);  // away from the user: towards the top
    Step();
    EXPECT_FLOAT_EQ(offset(), 400.f - 2 * scroll_->scrollSensitivity());
    engine::Input::Wheel(100);
    Step();
    EXPECT_FLOAT_EQ(offset(), 0.f);

    scroll_->SetNormalizedPosition(Vector2(0, 0.25f));
    EXPECT_FLOAT_EQ(offset(), 600.f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndStopsAtTheEdge) {
    engine::Input::PointerDown(0, Vector2(960, 400));
    Step();
    for (int i = 1; i <= 4; ++i) {
        engine::Input::PointerMove(0, Vector2(960, 400 + 80.f * float(i)));
        Step();
    }
    engine::Input::PointerUp(0, Vector2(960, 720));
    Step();
    const float released = offset();
    EXPECT_GT(scroll_->velocity().y, 0.f);
    Step(10);
    EXPECT_GT(offset(), released);  // still moving after the finger left
    Step(600);
    EXPECT_FLOAT_EQ(offset(), 800.f);
    EXPECT_EQ(scroll_->velocity(), Vector2(0));
}

TEST_F(ScrollRectTest, ContentIsClippedToTheViewport) {
    scroll_->SetInertia(false);
    // Row 4 lies at y 150..260 on screen: below the viewport, so it neither draws there nor takes the
    // pointer; what is under the list at that point gets it.
    int behind = 0;
    engine::Button* under = MakeButton(*canvas_, "Under", Vector2(960, 200), Vector2(600, 100), &behind);
    under->sceneObject().SetSiblingIndex(0);
    Step();
    EXPECT_EQ(events_->Raycast(Vector2(960, 200)), under->targetGraphic());
    EXPECT_EQ(events_->Raycast(Vector2(960, 600)), rows_[1]);

    engine::UiMesh mesh;
    engine::CanvasBatcher::Build(*canvas_->GetComponent<engine::Canvas>(), mesh);
    bool sawClipped = false;
    for (const engine::UiDrawCommand& c : mesh.commands()) {
        if (!c.clipped) continue;
        sawClipped = true;
        EXPECT_EQ(c.clip, engine::Rect(Vector2(660, 340), Vector2(1260, 740)));
    }
    EXPECT_TRUE(sawClipped);

    // Scrolled by 600, row 5 comes into view and takes the pointer.
    scroll_->SetNormalizedPosition(Vector2(0, 0.25f));
    EXPECT_EQ(events_->Raycast(Vector2(960, 700)), rows_[5]);
}
