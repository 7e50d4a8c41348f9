#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/share/ShareSheet.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Text.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/views/NoticeController.h"

namespace Tindrel {
namespace {

class NoticeTest : public GameScreenFixture {
protected:
    void TearDown() override {
        engine::share::ShareSheet::SetCurrent(nullptr);
        engine::Application::SetUrlOpener("xdg-open");
        GameScreenFixture::TearDown();
    }
    // What the view's notice line shows; empty while it is hidden.
    std::string NoticeIn(const char* view) {
        engine::SceneObject* panel = InView(view, "NoticePanel");
        engine::SceneObject* text = InView(view, "NoticeText");
        if (!panel || !text || !panel->activeInHierarchy()) return "";
        return text->GetComponent<engine::Text>()->text();
    }
    // A store on a file a newer SQLite wrote (byte 18 of the header): it reads, but may not be written.
    void OpenUnwritableStore(int level) {
        const std::string path = folder_.File("settings.db");
        engine::SettingsStore::SetCurrent(nullptr);
        store_.reset();
        engine::SettingsStore(path).SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, level);
        StoreFiles::SetHeaderByte(path, 18, 3);
        store_ = std::make_unique<engine::SettingsStore>(path);
        engine::SettingsStore::SetCurrent(store_.get());
    }
    void StartAtHome() {
        StartGame();
        engine_->LoadSceneImmediate("Home");
        StepFor(1.1f);
    }
};

TEST_F(NoticeTest, ProgressThatCannotBeSavedIsShownAtHomeAndInARunUntilItIsSaved) {
    const std::string path = folder_.File("settings.db");
    testing::internal::CaptureStderr();
    OpenUnwritableStore(5);

    StartAtHome();
    const std::string notice = "Progress can't be saved: the save file is in a newer format";
    EXPECT_EQ(NoticeIn("HomeView"), notice);
    EXPECT_EQ(InView("HomeView", "LevelPanelText")->GetComponent<engine::Text>()->text(), "Level: 5");
    // The home screen and the services stored their first values: they wait.
    EXPECT_GT(store_->PendingCount(), 0u);
    ASSERT_TRUE(Click("PlayButton")) << "the notice takes no pointer";
    ASSERT_TRUE(StepUntil([] { return IngameManager::Instance() != nullptr; }));
    Step(2);
    EXPECT_EQ(NoticeIn("IngameView"), notice);

    // The file may be written again: the next retry writes what waited and the notice goes.
    StoreFiles::SetHeaderByte(path, 18, 2);
    StepFor(engine::SettingsStore::kRetrySeconds + 0.5f);
    EXPECT_EQ(NoticeIn("IngameView"), "");
    EXPECT_EQ(store_->PendingCount(), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("progress can't be saved"), std::string::npos) << said;
    EXPECT_NE(said.find("saving works again"), std::string::npos) << said;
    EXPECT_EQ(engine::SettingsStore(path).GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL), 5);
}

struct Shape {
    int width, height;
};

class NoticeLayoutTest : public NoticeTest, public testing::WithParamInterface<Shape> {};

// Shown, the notice line stays on the screen and runs into no control or text: at home, in a run and
// at its end.
TEST_P(NoticeLayoutTest, TheNoticeFitsEveryWindowShape) {
    testing::internal::CaptureStderr();
    OpenUnwritableStore(1);
    StartGame();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    const engine::Rect screen(engine::Vector2(0),
                              engine::Vector2(float(GetParam().width), float(GetParam().height)));
    engine_->LoadSceneImmediate("Home");
    StepFor(1.1f);
    ASSERT_FALSE(NoticeIn("HomeView").empty());
    const engine::SceneObject& views = ViewManager::Instance->sceneObject();
    for (const std::string& problem : engine::LayoutAudit::Check(views, screen))
        ADD_FAILURE() << "home: " << problem;
    store_->SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 1);  // the tutorial panel would cover the run
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(StepUntil([] { return IngameManager::Instance() != nullptr; }));
    StepFor(0.5f);
    ASSERT_FALSE(NoticeIn("IngameView").empty());
    for (const std::string& problem : engine::LayoutAudit::Check(views, screen))
        ADD_FAILURE() << "run: " << problem;
    // The end of a failed run with coins to claim: the fullest end screen.
    Coins()->SetCollectedCoins(12);
    IngameManager::Instance()->GameOver();
    ASSERT_TRUE(StepUntil([this] { return ActiveView() == ViewType::ENDGAME_VIEW; }, 1.f));
    StepFor(1.5f);
    ASSERT_FALSE(NoticeIn("EndGameView").empty());
    for (const std::string& problem : engine::LayoutAudit::Check(views, screen))
        ADD_FAILURE() << "end: " << problem;
    testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, NoticeLayoutTest,
                         testing::Values(Shape{720, 1280}, Shape{1280, 720}, Shape{2560, 1080},
                                         Shape{800, 600}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct BriefCase {
    const char* name;
    const char* button;
    bool shareSheet;
    const char* opener;
    const char* notice;  // its beginning
};

class BriefNoticeTest : public NoticeTest, public testing::WithParamInterface<BriefCase> {};

TEST_P(BriefNoticeTest, RateAndShareTellWhatHappenedForAFewSeconds) {
    const BriefCase& c = GetParam();
    engine::share::ShareSheet sheet(folder_.File("shares"), false);
    if (c.shareSheet) engine::share::ShareSheet::SetCurrent(&sheet);
    if (c.opener) engine::Application::SetUrlOpener(c.opener);
    StartAtHome();
    EXPECT_EQ(NoticeIn("HomeView"), "");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Click(c.button));
    Step();
    testing::internal::GetCapturedStderr();
    const std::string shown = NoticeIn("HomeView");
    EXPECT_EQ(shown.rfind(c.notice, 0), 0u) << shown;
    if (c.shareSheet) {
        // "Screenshot saved to ..." once a picture was taken, "Share saved to ..." before.
        EXPECT_EQ(shown.substr(shown.find(' ')), " saved to " + sheet.folder() + "/1") << shown;
    }
    StepFor(NoticeController::kBriefSeconds + 0.1f);
    EXPECT_EQ(NoticeIn("HomeView"), "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, BriefNoticeTest,
                         testing::Values(BriefCase{"RateWithoutBrowser", "RateButton", false,
                                                   "/nonexistent/opener", "No browser is available to open "},
                                         BriefCase{"RateWithBrowser", "RateButton", false, "true",
                                                   "Opening "},
                                         BriefCase{"ShareWithoutHelper", "ShareButton", false, nullptr,
                                                   "Sharing isn't available here"},
                                         BriefCase{"ShareToFolder", "ShareButton", true, nullptr, ""}),
                         [](const testing::TestParamInfo<BriefCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tindrel
