#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/LeaderboardFixture.h"
#include "src/views/LeaderboardItemController.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

// A board service on 127.0.0.1: reads answer the board text (after Release when held), writes an
// empty 200.
TestHttpServer::Handler Board(const std::string* text, bool hold = false) {
    return [text, hold](const std::string& path) {
        if (path.ends_with("/pipe")) return TestHttpServer::Answer{200, *text, hold};
        return TestHttpServer::Answer{200, ""};
    };
}

// The game's hub and the real leaderboard screen.
class LeaderboardScreenTest : public LeaderboardFixture {
protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        SpawnHub();
        AddLeaderboardScreen();
    }

    static std::string Rows(int count, int meAt = -1) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i == meAt ? std::string("Me") : "P" + std::to_string(i)) + "|" +
                    std::to_string(500 - i) + "\n";
        return text;
    }
};

TEST_F(LeaderboardScreenTest, NamesMatchThePattern) {
    for (const char* good : {"Al", "Mia Rose", "J.R", "_x", "Al  ", "Zz[]^`", "Tank\tTwo"})
        EXPECT_TRUE(LeaderboardViewController::IsValidUsername(good)) << good;
    for (const char* bad : {"A", "7up", " Al", "", "Al!", "Mia-Rose", "\xc3\xa9t\xc3\xa9"})
        EXPECT_FALSE(LeaderboardViewController::IsValidUsername(bad)) << bad;
}

// Without a name the entry panel shows; a bad name (a "|" too) is refused at once, a taken one after
// the board answered; a good one is trimmed, stored, sent and the board shows.
TEST_F(LeaderboardScreenTest, ANameIsCheckedTrimmedStoredAndSent) {
    std::string board = "Ann|12\n";
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 4);
    Show();
    Frame();
    EXPECT_TRUE(Shown("SetUsernamePanel"));
    EXPECT_FALSE(Shown("LeaderboardPanel"));
    EXPECT_FALSE(Shown("ServicesUnavailablePanel"));
    EXPECT_FALSE(Shown("UsernameErrorText"));
    EXPECT_EQ(Own(), "");

    for (const char* bad : {"A", "7up", " Al", "A.B|C"}) {
        SCOPED_TRACE(bad);
        Enter(bad);
        EXPECT_TRUE(ErrorShows(LeaderboardViewController::kInvalidUsernameText));
    }
    EXPECT_TRUE(server.Paths().empty());

    Enter("Ann");
    ASSERT_TRUE(StepUntil([&] { return Shown("UsernameErrorText"); }));
    EXPECT_TRUE(ErrorShows(LeaderboardViewController::kUsernameExistsText));
    EXPECT_TRUE(Shown("SetUsernamePanel"));
    EXPECT_FALSE(store_->HasKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME));

    Enter("Mia Rose  ");
    ASSERT_TRUE(StepUntil([&] { return Shown("LeaderboardPanel"); }));
    EXPECT_FALSE(Shown("SetUsernamePanel"));
    EXPECT_FALSE(Shown("UsernameErrorText"));
    EXPECT_EQ(store_->GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), "Mia Rose");
    EXPECT_EQ(Own(), "N/A. Mia Rose");
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 1; }));
    // The write is sent without waiting for its answer, so it may reach the service after the read.
    const std::string write = std::string("/") + kPrivateCode + "/add-pipe/Mia+Rose/4";
    EXPECT_TRUE(StepUntil([&] {
        const std::vector<std::string> paths = server.Paths();
        return std::find(paths.begin(), paths.end(), write) != paths.end();
    }));
    EXPECT_EQ(ActiveRows()[0]->UsernameText()->text(), "#1. Ann");
    EXPECT_EQ(ActiveRows()[0]->LevelText()->text(), "Level: 12");

    ASSERT_TRUE(ui_->Click("CloseButton"));
    EXPECT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::HOME_VIEW);
    EXPECT_FALSE(view_->sceneObject().activeSelf());
}

// A service that is down, or slower than 3 s, shows the unavailable panel, both to a registered
// player opening the board and to a new one confirming a name.
TEST_F(LeaderboardScreenTest, AServiceDownOrSlowShowsUnavailable) {
    std::string board = "Ann|12\n";
    TestHttpServer slow(Board(&board, true));
    const std::string down = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/";
    for (const std::string& url : {down, slow.BaseUrl()}) {
        for (const bool registered : {true, false}) {
            SCOPED_TRACE(url + (registered ? " registered" : " new"));
            WriteConfig(url);
            store_->DeleteAll();
            // A fresh hub reads the configuration again.
            engine::SceneObject::Destroy(&ServicesManager::Instance()->sceneObject());
            Frame(false);
            SpawnHub();
            if (registered) {
                Register("Mia");
                Show();
                EXPECT_EQ(Own(), "#. Mia");
            } else {
                Show();
                Frame();
                Enter("Mia");
            }
            using Clock = std::chrono::steady_clock;
            const Clock::time_point asked = Clock::now();
            while (!Shown("ServicesUnavailablePanel") && Clock::now() - asked < std::chrono::seconds(10))
                Frame();
            EXPECT_TRUE(Shown("ServicesUnavailablePanel"));
            EXPECT_FALSE(Shown("SetUsernamePanel"));
            EXPECT_FALSE(Shown("LeaderboardPanel"));
            // The slow service gets its 3 s in real time.
            if (url != down) {
                EXPECT_GE(Clock::now() - asked, std::chrono::milliseconds(2900));
            }
            EXPECT_FALSE(store_->HasKey(PlayerPrefsKeys::PPK_SAVED_USER_NAME) && !registered);
            ASSERT_TRUE(ui_->Click("BackButton"));
            EXPECT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::HOME_VIEW);
        }
    }
    slow.Release();
}

// 120 rows with maxUserAmount 100 show 100, 20 a second, the first five in the rank colours; the own
// line names rank 7 once the 7th row is filled.
TEST_F(LeaderboardScreenTest, TheBoardFillsRowByRow) {
    const std::string board = Rows(120, 6);
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Register("Me");
    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 1; }));
    EXPECT_TRUE(Shown("LeaderboardPanel"));
    EXPECT_EQ(Own(), "#. Me");
    while (ActiveRows().size() < 6) Frame(false);
    EXPECT_EQ(Own(), "#. Me");
    while (ActiveRows().size() < 7) Frame(false);
    EXPECT_EQ(Own(), "#7. Me");

    int frames = 0;
    while (ActiveRows().size() < 100 && frames < 600) {
        Frame(false);
        ++frames;
    }
    // 93 more rows at 0.05 s each: 4.65 s, about 279 frames.
    EXPECT_GE(frames, 270);
    EXPECT_LE(frames, 290);
    Frame(false, 60);
    const std::vector<LeaderboardItemController*> rows = ActiveRows();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(view_->ListLeaderboardItemController().size(), 100u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i]->UsernameText()->color(), LeaderboardItemController::kRankColors[i]);
        EXPECT_EQ(rows[i]->LevelText()->color(), LeaderboardItemController::kRankColors[i]);
    }
    const engine::Color plain = rows[5]->UsernameText()->color();
    for (size_t i = 5; i < rows.size(); ++i) EXPECT_EQ(rows[i]->UsernameText()->color(), plain);
    EXPECT_EQ(rows[0]->UsernameText()->text(), "#1. P0");
    EXPECT_EQ(rows[6]->UsernameText()->text(), "#7. Me");
    EXPECT_EQ(rows[99]->LevelText()->text(), "Level: 401");
}

// Closing stops the filling and hides the rows; the next showing reuses them and makes only the
// ones still missing.
TEST_F(LeaderboardScreenTest, ClosingMidFillStopsItAndRowsAreReused) {
    const std::string board = Rows(40);
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Register("Me");
    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 10; }));
    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
    const std::vector<LeaderboardItemController*> made = view_->ListLeaderboardItemController();
    EXPECT_EQ(made.size(), 10u);
    EXPECT_TRUE(ActiveRows().empty());
    Frame(false, 60);
    EXPECT_EQ(view_->ListLeaderboardItemController().size(), 10u);

    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 40; }));
    const std::vector<LeaderboardItemController*>& all = view_->ListLeaderboardItemController();
    ASSERT_EQ(all.size(), 40u);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(all[i], made[i]);
    // Rows coloured as a top five before keep their template's colours at a lower rank.
    EXPECT_EQ(all[0]->UsernameText()->text(), "#1. P0");
}

// An answer with malformed rows still fills the board with the good ones.
TEST_F(LeaderboardScreenTest, MalformedRowsAreSkipped) {
    const std::string board = "<html>\nAnn|12\nBob|x\nCy|30|extra\n\nDee\n";
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Register("Dee");
    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 2; }));
    Frame(false, 30);
    ASSERT_EQ(ActiveRows().size(), 2u);
    EXPECT_EQ(ActiveRows()[0]->UsernameText()->text(), "#1. Cy");
    EXPECT_EQ(ActiveRows()[1]->UsernameText()->text(), "#2. Ann");
    EXPECT_EQ(Own(), "#. Dee");
}

// A refused name says what is wrong with it, in terms of what is allowed.
TEST_F(LeaderboardScreenTest, ARefusalSaysWhatANameMayBe) {
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"", "Type a name first: at least 2 letters."},
        {"   ", "Type a name first: at least 2 letters."},
        {"42", "A name starts with a letter, not \"4\"."},
        {"!", "A name starts with a letter, not \"!\"."},
        {" Al", "A name cannot start with a space."},
        {"A", "A name needs at least 2 letters."},
        {"Al!", "Only letters, spaces and dots are allowed: \"!\" is not."},
        {"A.B|C", "Only letters, spaces and dots are allowed: \"|\" is not."},
        {"Zo\xc3\xab", "Only letters, spaces and dots are allowed."},
        {"\xc3\xa9t\xc3\xa9", "A name starts with a letter (A to Z)."},
        {"Mia Rose", ""},
        {"_x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeaderboardViewController::UsernameRefusal(c.name), c.refusal) << c.name;
        EXPECT_EQ(LeaderboardViewController::UsernameRefusal(c.name).empty(),
                  LeaderboardViewController::IsValidUsername(c.name) &&
                      std::string_view(c.name).find('|') == std::string_view::npos)
            << c.name;
    }
}

// The name field has the keyboard from the start and keeps it: Enter submits, what is typed after a
// refusal (or after a click elsewhere) lands in the field, the field counts toward its limit, and
// typing past the limit is told.
TEST_F(LeaderboardScreenTest, TheNameFieldKeepsTheKeyboardEnterSubmitsAndTheLimitShows) {
    std::string board = "Ann|12\nBob|9\n";
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Show();
    Frame();
    engine::InputField* field =
        view_->sceneObject().FindInTree("UsernameInputField")->GetComponent<engine::InputField>();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(TextOf("UsernameCountText")->text(), "0/16");

    const auto type = [&](const char* text) {
        engine::Input::Text(text);
        Frame(false);
    };
    const auto enter = [&] {
        engine::Input::KeyEvent(engine::Key::Enter, true);
        Frame(false);
        engine::Input::KeyEvent(engine::Key::Enter, false);
        Frame(false);
    };
    type("42");
    enter();
    EXPECT_TRUE(ErrorShows(LeaderboardViewController::kInvalidUsernameText));
    EXPECT_TRUE(Shown("UsernameHintText"));
    EXPECT_EQ(TextOf("UsernameHintText")->text(), "A name starts with a letter, not \"4\".");

    // A press on the panel's background takes the focus; the field takes it back.
    engine::Input::PointerDown(UiTestDriver::kPointer, engine::Vector2(960, 200));
    Frame(false);
    engine::Input::PointerUp(UiTestDriver::kPointer, engine::Vector2(960, 200));
    Frame(false);
    EXPECT_TRUE(field->isFocused());
    field->SetText("");
    type("Bob");
    enter();
    // Enter sent the name to the board, which has it; the field keeps what comes next.
    ASSERT_TRUE(StepUntil([&] { return ErrorShows(LeaderboardViewController::kUsernameExistsText); }));
    EXPECT_TRUE(field->isFocused());
    type("by");
    EXPECT_EQ(field->text(), "Bobby") << "typed after Enter";
    EXPECT_EQ(TextOf("UsernameCountText")->text(), "5/16");

    type("TheTankCommander");
    EXPECT_EQ(field->text(), "BobbyTheTankComm");
    EXPECT_EQ(TextOf("UsernameCountText")->text(), "16/16");
    EXPECT_TRUE(Shown("UsernameHintText"));
    EXPECT_EQ(TextOf("UsernameHintText")->text(), "A name has at most 16 characters.");

    // Enter registers what the field shows.
    enter();
    ASSERT_TRUE(StepUntil([&] { return Shown("LeaderboardPanel"); }));
    EXPECT_EQ(store_->GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME), "BobbyTheTankComm");
}

// Each rank keeps its colour with an outline that sets it off, the player's own row stands out, the
// own line shows the level, and the mouse wheel scrolls the board.
TEST_F(LeaderboardScreenTest, RowsReadWellTheOwnRowStandsOutAndTheWheelScrolls) {
    std::string board = Rows(30, 2);
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Register("Me", 41);
    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 30; }));
    EXPECT_EQ(TextOf("LocalLevelText")->text(), "Level: 41");
    const std::vector<LeaderboardItemController*> rows = ActiveRows();
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->IsHighlighted(), i == 2) << i;
    for (size_t i = 0; i < 5; ++i) {
        const engine::Text* name = rows[i]->UsernameText();
        EXPECT_EQ(name->color(), LeaderboardItemController::kRankColors[i]);
        // The edge lies far from the text in lightness: pure blue gets a light one.
        const float apart = std::fabs(LeaderboardItemController::Luminance(name->outlineColor()) -
                                      LeaderboardItemController::Luminance(name->color()));
        EXPECT_GT(apart, 0.5f) << i;
        EXPECT_GT(name->outlineWidth(), 1.5f) << i;
    }

    engine::RectTransform* content = view_->sceneObject()
                                         .FindInTree("BoardList")
                                         ->FindInTree("Content")
                                         ->GetComponent<engine::RectTransform>();
    const float before = content->anchoredPosition().y;
    // The last press was elsewhere (the home screen's button that opened the board, say); the mouse
    // now hovers the board.
    engine::Input::PointerDown(UiTestDriver::kPointer, engine::Vector2(300, 60));
    Frame(false);
    engine::Input::PointerUp(UiTestDriver::kPointer, engine::Vector2(300, 60));
    Frame(false);
    engine::Input::MouseAt(rows[3]->sceneObject().GetComponent<engine::RectTransform>()->ScreenPoint());
    engine::Input::Wheel(-3);
    Frame(false, 2);
    EXPECT_GT(content->anchoredPosition().y, before) << "the wheel towards the player scrolls down the board";

    // Rows are reused: the next showing highlights only the row the player now holds.
    ViewManager::Instance->OnShowView(ViewType::HOME_VIEW);
    board = Rows(30, 5);
    Show();
    ASSERT_TRUE(StepUntil([&] { return ActiveRows().size() == 30; }));
    const std::vector<LeaderboardItemController*> again = ActiveRows();
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->IsHighlighted(), i == 5) << i;
}

// A damaged store's level is shown on the own line as the game plays and sends it, not as stored.
TEST_F(LeaderboardScreenTest, TheOwnLineShowsTheLevelTheGamePlays) {
    std::string board = "Ann|12\n";
    TestHttpServer server(Board(&board));
    WriteConfig(server.BaseUrl());
    Register("Me", -7);
    Show();
    Frame();
    EXPECT_EQ(TextOf("LocalLevelText")->text(), "Level: 1");
}

}  // namespace
}  // namespace Tindrel
