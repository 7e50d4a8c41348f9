#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "src/model/EasyType.h"

namespace Tindrel {
namespace {

using engine::Vector2;
using engine::Vector3;

class TestView : public BaseViewController {
public:
    TestView() : BaseViewController(ViewType::HOME_VIEW) {}
};

// A live view with a panel and a canvas group to animate.
class BaseViewControllerTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        engine::SceneObject* root = scene().CreateObject("View");
        engine::UiFactory::AddScreenCanvas(*root);
        view_ = root->AddComponent<TestView>();
        panel_ = engine::UiFactory::CreateRect(*root, "Panel");
        group_ = panel_->sceneObject().AddComponent<engine::CanvasGroup>();
    }
    TestView* view_ = nullptr;
    engine::RectTransform* panel_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

TEST_F(BaseViewControllerTest, ASlideAlreadyAtItsEndDoesNothing) {
    // Rounded to whole units (halves to even) the position matches the end: not even the jump to the start.
    struct Case {
        Vector2 at;
        bool moves;
    } cases[] = {{{0.4f, -0.49f}, false}, {{0.5f, -0.5f}, false}, {{1.5f, 0}, true}, {{0, 0.51f}, true}};
    for (const Case& c : cases) {
        panel_->SetAnchoredPosition(c.at);
        view_->MoveRectTransform(panel_, Vector2(0, -300), Vector2(0, 0), 0.5f);
        if (c.moves)
            EXPECT_NE(panel_->anchoredPosition(), c.at) << c.at.x << ", " << c.at.y;
        else
            EXPECT_EQ(panel_->anchoredPosition(), c.at) << c.at.x << ", " << c.at.y;
        Step(40);
        EXPECT_EQ(panel_->anchoredPosition(), c.moves ? Vector2(0) : c.at);
    }
}

TEST_F(BaseViewControllerTest, AHalfSecondSlideInThreeTenthFramesLandsOnItsSecondStep) {
    Step(1, 0.3f);  // the frame the slide starts in lasts 0.3 s too
    const Vector2 start(0, -300), end(40, 0);
    view_->MoveRectTransform(panel_, start, end, 0.5f);
    // First step, right away: t = 0.3, p = 0.6.
    const float e = EasyType::EaseOutQuart(0.3f / 0.5f);
    EXPECT_EQ(panel_->anchoredPosition(), start + (end - start) * e);
    Step(1, 0.3f);
    EXPECT_EQ(panel_->anchoredPosition(), end);
    EXPECT_EQ(engine_->liveRoutineCount(), 1u);  // waits one more frame, then ends
    Step(1, 0.3f);
    EXPECT_EQ(engine_->liveRoutineCount(), 0u);
}

TEST_F(BaseViewControllerTest, FadeInWaitsItsDelayThenRisesToOne) {
    // Frames of 1/64 s: 0.75 s is 48 frames, 0.5 s is 32.
    constexpr float dt = 1.f / 64.f;
    Step(1, dt);
    group_->SetAlpha(0.3f);
    const double start = engine::Time::timeAsDouble();
    view_->FadeInCanvasGroup(group_, 0.5f, 0.75f);
    for (int frame = 1; frame <= 80; ++frame) {
        Step(1, dt);
        const double elapsed = engine::Time::timeAsDouble() - start;
        if (elapsed < 0.75)
            ASSERT_EQ(group_->alpha(), 0.3f) << "untouched at " << elapsed;
        else if (frame == 48)
            ASSERT_EQ(group_->alpha(), EasyType::EaseOutQuart(1.f / 32.f)) << "from 0, one frame in";
        else if (elapsed < 1.25 - dt)
            ASSERT_LT(group_->alpha(), 1.f) << elapsed;
        else
            ASSERT_EQ(group_->alpha(), 1.f) << elapsed;
    }
}

TEST_F(BaseViewControllerTest, ZeroDurationsEndRightAfterTheStartValue) {
    for (float duration : {0.f, -1.f}) {
        panel_->SetAnchoredPosition(Vector2(7, 7));
        view_->MoveRectTransform(panel_, Vector2(0, -300), Vector2(0, 0), duration);
        EXPECT_EQ(panel_->anchoredPosition(), Vector2(0, -300));

        view_->ScaleRectTransform(panel_, Vector2(0.5f, 2), Vector2(1, 1), duration);
        EXPECT_EQ(panel_->transform().localScale(), Vector3(0.5f, 2, 0));

        group_->SetAlpha(0.6f);
        view_->FadeOutCanvasGroup(group_, duration);
        EXPECT_EQ(group_->alpha(), 1.f);

        view_->FadeInCanvasGroup(group_, duration, 0.f);
        EXPECT_EQ(group_->alpha(), 1.f);  // even a delay of 0 waits for a later frame
        Step();
        EXPECT_EQ(group_->alpha(), 0.f);
        Step(5);
        EXPECT_EQ(panel_->anchoredPosition(), Vector2(0, -300));
        EXPECT_EQ(engine_->liveRoutineCount(), 0u);
    }
}

TEST_F(BaseViewControllerTest, AScaleAlwaysStartsFromItsStartValue) {
    // Unlike the slide, a scale already at its end still runs from the start.
    panel_->transform().SetLocalScale(Vector3(1));
    view_->ScaleRectTransform(panel_, Vector2(0), Vector2(1), 0.5f);
    const Vector3 first = panel_->transform().localScale();
    EXPECT_LT(first.x, 1.f);
    EXPECT_EQ(first.z, 0.f);
    Step(40);
    EXPECT_EQ(panel_->transform().localScale(), Vector3(1, 1, 0));
}

TEST_F(BaseViewControllerTest, ClosingTheViewCancelsItsDelayedSceneChange) {
    engine::SceneLoader::Register("Loading", [](engine::Scene&) {});
    view_->LoadScene("Ingame", 0.25f);
    Step(5);
    view_->sceneObject().SetActive(false);
    Step(60);
    EXPECT_EQ(engine_->activeScene().name(), "Untitled");
    EXPECT_EQ(LoadingManager::targetScene, "");

    view_->sceneObject().SetActive(true);
    view_->LoadScene("Ingame", 0.25f);
    Step(14);
    EXPECT_EQ(LoadingManager::targetScene, "");
    Step(2);  // 0.25 s: the target is stored and "Loading" replaces the scene at the next frame
    EXPECT_EQ(LoadingManager::targetScene, "Ingame");
    Step();
    EXPECT_EQ(engine_->activeScene().name(), "Loading");
}

}  // namespace
}  // namespace Tindrel
