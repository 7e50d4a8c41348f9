/*
 * Feeds pointer input to the UI and checks which widget gets the press, the drag and the click.
 * Input calls only report what a pointer did; the following Step runs the frame in which widgets
 * react, so hand-fed tests step before they check. A press picks its target, later moves and the
 * release go by that press, and a scroll view can take the press over from a button inside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"

using engine::Vector2;

namespace {

// A joystick-like widget: takes drags at once and records what reaches it.
class DragRecorder : public engine::Behaviour, public engine::PointerHandler {
public:
    // Pointer ids are kept with each event, so a test can tell whose finger reached which widget.
    bool WantsDrag() const override { return true; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(const engine::PointerEventData& e) override { downs.push_back(e.pointerId); }
    void OnDrag(const engine::PointerEventData& e) override { drags.push_back({e.pointerId, e.position}); }
    void OnPointerUp(const engine::PointerEventData& e) override { ups.push_back(e.pointerId); }

    struct Drag {
        int pointer;
        Vector2 at;
    };
    std::vector<int> downs, ups;
    std::vector<Drag> drags;
};

}  // namespace

TEST_F(UiFixture, ClickRunsTheHandlersOnceOnRelease) {
    engine::SceneObject& canvas = MakeCanvas();
    int clicks = 0;
    // The button reaches 150 to each side and 60 up and down from (960, 540), so (1000, 560) is on
    // it and (1400, 900) is well off.
    engine::Button* button = MakeButton(canvas, "Play", Vector2(960, 540), Vector2(300, 120), &clicks);
    engine::Input::PointerDown(0, Vector2(960, 540));
    Step();
    // The press alone must not run the handler; the count changes only with the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(events_->pressTarget(0), button);
    engine::Input::PointerUp(0, Vector2(1000, 560));  // still on the button
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // Released off the button: no click.
    engine::Input::PointerDown(0, Vector2(960, 540));
    Step();
    // The move gets a frame of its own, so the pointer has already left the button when the
    // release comes.
    engine::Input::PointerMove(0, Vector2(1400, 900));
    Step();
    engine::Input::PointerUp(0, Vector2(1400, 900));
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ADisabledButtonTakesThePressAndDoesNothing) {
    engine::SceneObject& canvas = MakeCanvas();
    int below = 0, clicks = 0;
    // Larger and made first, so it lies under the other button at the same spot. Its count would
    // show a press that fell through.
    MakeButton(canvas, "Below", Vector2(960, 540), Vector2(600, 300), &below);
    engine::Button* button = MakeButton(canvas, "Disabled", Vector2(960, 540), Vector2(300, 120), &clicks);
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(button->targetGraphic()->tint(), button->tints().disabled);
    Tap(Vector2(960, 540));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);  // the disabled button still covers the one under it

    // Interactable again, but under a canvas group that is not: still nothing.
    button->SetInteractable(true);
    // The group sits on the canvas, above the button in the tree. The button's own flag is not
    // enough: the group has to allow interaction as well.
    auto* group = canvas.AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap(Vector2(960, 540));
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap(Vector2(960, 540));
    // Exactly one click over the three taps: the first two were refused, not saved up for later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(UiFixture, PointersGoToTheTopmostWidget) {
    engine::SceneObject& low = MakeCanvas("Low", 0);
    engine::SceneObject& high = MakeCanvas("High", 5);
    int lowClicks = 0, highClicks = 0, laterSibling = 0;
    MakeButton(high, "High", Vector2(500, 500), Vector2(200, 200), &highClicks);
    MakeButton(low, "Low", Vector2(500, 500), Vector2(200, 200), &lowClicks);
    // Shares its counter with the button on the low canvas, so one check for zero covers both
    // losers.
    MakeButton(low, "Earlier", Vector2(1200, 500), Vector2(200, 200), &lowClicks);
    MakeButton(low, "Later", Vector2(1200, 500), Vector2(200, 200), &laterSibling);
    Tap(Vector2(500, 500));
    Tap(Vector2(1200, 500));
    EXPECT_EQ(highClicks, 1);    // the higher sorting order wins, though it was made first
    EXPECT_EQ(laterSibling, 1);  // within a canvas, what is drawn last
    EXPECT_EQ(lowClicks, 0);

    // A group that does not block raycasts lets the press through to what lies under it.
    high.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(Vector2(500, 500));
    // The same spot as the first tap, but the click now lands on the low canvas.
    EXPECT_EQ(lowClicks, 1);
    // No button lies at (50, 50), and a canvas alone does not count as UI under the pointer.
    EXPECT_FALSE(events_->IsPointerOverUI(Vector2(50, 50)));
}

TEST_F(UiFixture, TwoPointersDragTwoWidgetsAtOnce) {
    engine::SceneObject& canvas = MakeCanvas();
    // The clear image gives the widget an area to be hit, and the recorder goes on the same
    // object. With a size of 320 about its centre, the left stick covers x from 140 to 460 and the
    // right one from 1460 to 1780.
    auto makeStick = [&](const char* name, Vector2 center) {
        engine::Image* area = engine::UiFactory::CreateImage(canvas, name, engine::Color::Clear());
        engine::UiFactory::RectOf(*area)->Place(Vector2(0), center, Vector2(320), Vector2(0.5f));
        return area->sceneObject().AddComponent<DragRecorder>();
    };
    DragRecorder* left = makeStick("LeftStick", Vector2(300, 300));
    DragRecorder* right = makeStick("RightStick", Vector2(1620, 300));

    engine::Input::PointerDown(1, Vector2(300, 300));
    engine::Input::PointerDown(2, Vector2(1620, 300));
    Step();
    // Each finger wanders off its own stick, even over the other one: it stays with its stick.
    engine::Input::PointerMove(1, Vector2(360, 320));
    engine::Input::PointerMove(2, Vector2(1500, 250));
    Step();
    // Pointer 1 is now at the centre of the right stick, where a new press would pick that one.
    // Only the press made earlier ties it to the left.
    engine::Input::PointerMove(1, Vector2(1620, 300));
    engine::Input::PointerMove(2, Vector2(1600, 280));
    Step();
    engine::Input::PointerUp(1, Vector2(1620, 300));
    Step();
    // Moved after the other finger has lifted, which shows that one release does not end the other
    // drag.
    engine::Input::PointerMove(2, Vector2(1610, 290));
    Step();

    EXPECT_EQ(left->downs, std::vector<int>{1});
    EXPECT_EQ(right->downs, std::vector<int>{2});
    // Two moves were made by pointer 1 and three by pointer 2. Neither the press nor the release
    // adds a drag.
    ASSERT_EQ(left->drags.size(), 2u);
    ASSERT_EQ(right->drags.size(), 3u);
    for (const auto& d : left->drags) EXPECT_EQ(d.pointer, 1);
    for (const auto& d : right->drags) EXPECT_EQ(d.pointer, 2);
    EXPECT_EQ(left->drags[1].at, Vector2(1620, 300));
    EXPECT_EQ(right->drags[2].at, Vector2(1610, 290));
    EXPECT_EQ(left->ups, std::vector<int>{1});
    EXPECT_TRUE(right->ups.empty());  // still held
}

TEST_F(UiFixture, DraggingAListUnderAButtonScrollsInsteadOfClicking) {
    engine::SceneObject& canvas = MakeCanvas();
    engine::ScrollRect* scroll = engine::UiFactory::CreateScrollView(canvas, "List", false, true);
    engine::UiFactory::RectOf(*scroll)->Place(Vector2(0), Vector2(960, 540), Vector2(600, 400),
                                              Vector2(0.5f));
    // Content much taller than the 400 of the view leaves room to scroll, so the drag of 80 below
    // does not run into an end.
    scroll->content()->SetSizeDelta(Vector2(0, 1200));
    int clicks = 0;
    engine::Button* item =
        MakeButton(scroll->content()->sceneObject(), "Item", Vector2(0), Vector2(0), &clicks);
    // Anchored along the top edge of the content with its pivot at the top, the item takes the
    // full width and hangs down 150.
    engine::UiFactory::RectOf(*item)->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    engine::UiFactory::RectOf(*item)->SetPivot(Vector2(0.5f, 1));
    engine::UiFactory::RectOf(*item)->SetAnchoredPosition(Vector2(0));
    engine::UiFactory::RectOf(*item)->SetSizeDelta(Vector2(0, 150));
    Step();

    // The view is 400 high about y = 540, so its top is at 740 and the item fills 590 to 740. A
    // press at 700 lands on it.
    const Vector2 onItem(960, 700);
    engine::Input::PointerDown(0, onItem);
    Step();
    EXPECT_TRUE(item->isPressed());
    engine::Input::PointerMove(0, onItem + Vector2(0, 5));  // within the threshold: still a press
    Step();
    EXPECT_TRUE(item->isPressed());
    engine::Input::PointerMove(0, onItem + Vector2(0, 80));
    Step();
    // Past the threshold the scroll view takes the pointer and the button loses its press, so the
    // release further down cannot click.
    EXPECT_FALSE(item->isPressed());
    EXPECT_TRUE(scroll->dragging());
    // The content moves by the full 80 from the press point; the distance used up by the threshold
    // is not lost.
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 80.f, 1e-3f);
    engine::Input::PointerUp(0, onItem + Vector2(0, 80));
    Step();
    EXPECT_EQ(clicks, 0);
}
