#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/content/LoadingViewTemplate.h"
#include "src/content/Scenes.h"
#include "src/views/LoadingViewController.h"

namespace Tindrel {
namespace {

TEST(LoadingPercentText, RoundsTheHundredfoldToTwoDecimals) {
    struct Case {
        float amount;
        const char* text;
    } cases[] = {{0.5f, "50%"}, {0.25f, "25%"},       {0.333f, "33.3%"}, {0.f, "0%"},
                 {1.f, "100%"}, {0.12345f, "12.35%"}, {0.0001f, "0.01%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadingViewController::PercentText(c.amount), c.text) << c.amount;
}

TEST(LoadingPercentText, TheRoutinesStepsShowWholeNumbers) {
    // The routine's float sum, step by step: 2% to 96%, and the 48th is the first not below 0.95.
    float a = 0;
    for (int step = 1; step <= 48; ++step) {
        a += LoadingManager::kStep;
        EXPECT_EQ(LoadingViewController::PercentText(a), std::to_string(2 * step) + "%") << "step " << step;
        EXPECT_EQ(a < LoadingManager::kLastStepBelow, step < 48) << "step " << step;
    }
}

// The loading view as authored, in a manager of its own.
class LoadingViewTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ViewManager::Authored a;
        a.loadingViewControllerTemplate = LoadingViewTemplate();
        manager_ = AddManager(scene(), std::move(a));
        view_ = manager_->LoadingViewController();
        ASSERT_NE(view_, nullptr);
        percent_ = view_->sceneObject().FindInTree("LoadingPercent")->GetComponent<engine::Text>();
        fill_ = view_->sceneObject().FindInTree("LoadingFill")->GetComponent<engine::Image>();
    }
    ViewManager* manager_ = nullptr;
    LoadingViewController* view_ = nullptr;
    engine::Text* percent_ = nullptr;
    engine::Image* fill_ = nullptr;
};

TEST_F(LoadingViewTest, SetLoadingAmountFillsTheBarAndWritesThePercentage) {
    manager_->OnShowView(ViewType::LOADING_VIEW);
    EXPECT_EQ(fill_->fillAmount(), 0.f);
    view_->SetLoadingAmount(0.5f);
    EXPECT_EQ(fill_->fillAmount(), 0.5f);
    EXPECT_EQ(percent_->text(), "50%");
    view_->SetLoadingAmount(0.333f);
    EXPECT_EQ(percent_->text(), "33.3%");
    view_->SetLoadingAmount(1.2f);  // the bar stops full; the text tells the truth
    EXPECT_EQ(fill_->fillAmount(), 1.f);
    EXPECT_EQ(percent_->text(), "120%");
    view_->OnClose();
    EXPECT_EQ(fill_->fillAmount(), 0.f);
    EXPECT_FALSE(view_->sceneObject().activeSelf());
}

TEST_F(ViewFixture, PlayGoesThroughLoadingToItsTargetShowingTheLoadingView) {
    RegisterScenes();
    engine::SceneLoader::Register("Target", [](engine::Scene& s) { s.CreateObject("TargetMarker"); });
    // A home screen with a play button that goes to "Target" a quarter second after the click.
    std::vector<std::string> log;
    ViewManager::Authored a;
    a.homeViewControllerTemplate =
        engine::Template<HomeViewController>("HomeView", [&log](engine::SceneObject& root) {
            engine::UiFactory::AddRect(root)->Stretch();
            auto* home = root.AddComponent<RecordingView<HomeViewController>>(&log, "Home");
            engine::Button* play =
                engine::UiFactory::CreateButton(root, "PlayButton", engine::Color::White(), 20, "PLAY");
            engine::UiFactory::RectOf(*play)->Place(engine::Vector2(0.5f), engine::Vector2(0),
                                                    engine::Vector2(400, 140));
            play->AddListener([home] { home->LoadScene("Target", 0.25f); });
            return home;
        });
    a.loadingViewControllerTemplate = LoadingViewTemplate();
    ViewManager* manager = AddManager(scene(), std::move(a));
    manager->OnShowView(ViewType::HOME_VIEW);
    Step();

    ASSERT_TRUE(ui_->Click("PlayButton"));
    int frames = 0;
    while (engine_->activeScene().name() != "Loading" && frames < 60) {
        // The home view stays up until the loading view replaces it.
        EXPECT_TRUE(manager->HomeViewController()->sceneObject().activeSelf());
        EXPECT_EQ(manager->ActiveViewType(), ViewType::HOME_VIEW);
        Step();
        ++frames;
    }
    ASSERT_EQ(engine_->activeScene().name(), "Loading");
    EXPECT_NEAR(frames / 60.f, 0.25f, 2.5f / 60.f);
    EXPECT_EQ(LoadingManager::targetScene, "Target");
    EXPECT_EQ(manager->ActiveViewType(), ViewType::LOADING_VIEW);
    EXPECT_FALSE(manager->HomeViewController()->sceneObject().activeSelf());
    LoadingViewController* loading = manager->LoadingViewController();
    EXPECT_TRUE(loading->sceneObject().activeSelf());
    EXPECT_EQ(ViewManager::Instance.get(), manager);  // the loading scene's own manager gave way

    // The bar rises one step a frame, 2% to 96%, then the target takes over.
    engine::Text* percent = loading->sceneObject().FindInTree("LoadingPercent")->GetComponent<engine::Text>();
    engine::Image* fill = loading->sceneObject().FindInTree("LoadingFill")->GetComponent<engine::Image>();
    std::vector<std::string> shown;
    for (frames = 0; engine_->activeScene().name() == "Loading" && frames < 120; ++frames) {
        Step();
        if (shown.empty() || shown.back() != percent->text()) shown.push_back(percent->text());
    }
    ASSERT_EQ(engine_->activeScene().name(), "Target");
    ASSERT_EQ(shown.size(), 48u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(2 * (i + 1)) + "%");
    EXPECT_LE(frames, 48 + 6);
    EXPECT_NE(engine_->activeScene().Find("TargetMarker"), nullptr);
    EXPECT_NEAR(fill->fillAmount(), 0.96f, 1e-5f);
    // Nothing in the target showed a view yet: the loading view is still up.
    EXPECT_TRUE(loading->sceneObject().activeSelf());
}

}  // namespace
}  // namespace Tindrel
