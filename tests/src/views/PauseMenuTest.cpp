#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/ui/LayoutAudit.h"
#include "src/combat/PlayerController.h"
#include "src/views/HomeViewController.h"
#include "src/views/PauseMenu.h"

namespace Tindrel {
namespace {

using engine::Key;

// The desktop's Escape over the real game: the pause panel of a run, the quit question at home, and
// back on the other screens.
class PauseMenuTest : public GameScreenFixture {
protected:
    void TearDown() override {
        engine::Application::ClearQuit();
        GameScreenFixture::TearDown();
    }
    void Press(Key key) {
        engine::Input::KeyEvent(key, true);
        Step();
        engine::Input::KeyEvent(key, false);
        Step();
    }
    bool Up(const char* name) {
        PauseMenu* menu = PauseMenu::Instance.get();
        engine::SceneObject* object = menu ? menu->sceneObject().FindInTree(name) : nullptr;
        return object && object->activeInHierarchy();
    }
    // A run under way: the tutorial (shown on the first run only) closed and the tank rolling.
    void StartRun() {
        StartGame();
        EnterRun();
        if (driver_->FindButton("CloseTutorialButton")) {
            ASSERT_TRUE(Click("CloseTutorialButton"));
        }
        StepFor(0.5f);
    }
    float TankZ() { return PlayerController::Instance()->transform().position().z; }
    // Game time and the tank both stand still over half a second of frames.
    bool Frozen() {
        const double time = engine::Time::timeAsDouble();
        const float z = TankZ();
        Step(30);
        return engine::Time::timeAsDouble() == time && TankZ() == z;
    }
    void AtHome() {
        StartGame();
        engine_->LoadSceneImmediate("Home");
        StepFor(1.1f);
    }
};

TEST_F(PauseMenuTest, EscapeOrSpacePauseARunUntilResumedEachWay) {
    struct Case {
        const char* name;
        Key pause;
        Key resumeKey;  // Key::Count: the RESUME button
    };
    const Case cases[] = {
        {"escape, escape", Key::Escape, Key::Escape},
        {"space, space", Key::Space, Key::Space},
        {"escape, button", Key::Escape, Key::Count},
        {"escape, enter", Key::Escape, Key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        ASSERT_FALSE(Frozen());
        Press(c.pause);
        EXPECT_TRUE(Up("PausePanel"));
        EXPECT_TRUE(PauseMenu::Instance->IsPaused());
        EXPECT_TRUE(Frozen());
        if (c.resumeKey == Key::Count)
            ASSERT_TRUE(Click("ResumeButton"));
        else
            Press(c.resumeKey);
        EXPECT_FALSE(Up("PausePanel"));
        EXPECT_FALSE(engine_->timeHeld());
        EXPECT_FALSE(Frozen());
        EXPECT_FALSE(engine::Application::quitRequested());
    }
}

TEST_F(PauseMenuTest, HomeLeavesTheRunAndQuitAsksOnce) {
    StartRun();
    Press(Key::Escape);
    ASSERT_TRUE(Click("PauseQuitButton"));
    EXPECT_TRUE(Up("QuitPanel"));
    EXPECT_FALSE(Up("PausePanel"));
    // Cancelled (by its button, then by Escape), the run stays paused under the pause panel.
    ASSERT_TRUE(Click("QuitNoButton"));
    EXPECT_TRUE(Up("PausePanel"));
    ASSERT_TRUE(Click("PauseQuitButton"));
    Press(Key::Escape);
    EXPECT_TRUE(Up("PausePanel"));
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(engine::Application::quitRequested());
    ASSERT_TRUE(Click("PauseQuitButton"));
    ASSERT_TRUE(Click("QuitYesButton"));
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ClearQuit();

    ASSERT_TRUE(Click("QuitNoButton"));
    ASSERT_TRUE(Click("PauseHomeButton"));
    EXPECT_TRUE(StepUntil([this] { return engine_->activeScene().name() == "Home"; }, 5.f));
    EXPECT_FALSE(engine_->timeHeld());
    EXPECT_FALSE(Up("PausePanel"));
    EXPECT_EQ(ActiveView(), ViewType::HOME_VIEW);
}

TEST_F(PauseMenuTest, EscapeAtHomeAsksBeforeQuittingAndGoesBackElsewhere) {
    AtHome();
    Press(Key::Space);  // nothing to pause here
    EXPECT_FALSE(Up("QuitPanel"));
    Press(Key::Escape);
    EXPECT_TRUE(Up("QuitPanel"));
    EXPECT_FALSE(PauseMenu::Instance->IsPaused());
    Press(Key::Escape);
    EXPECT_FALSE(Up("QuitPanel"));
    EXPECT_EQ(ActiveView(), ViewType::HOME_VIEW);
    EXPECT_FALSE(engine::Application::quitRequested());
    Press(Key::Escape);
    ASSERT_TRUE(Click("QuitYesButton"));
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ClearQuit();
    ASSERT_TRUE(Click("QuitNoButton"));

    // An open settings panel closes first; the next Escape asks.
    ASSERT_TRUE(Click("SettingButton"));
    Press(Key::Escape);
    EXPECT_EQ(ViewManager::Instance->HomeViewController()->SettingButtonTurn(), 1);
    EXPECT_FALSE(Up("QuitPanel"));
    Press(Key::Escape);
    EXPECT_TRUE(Up("QuitPanel"));
    Press(Key::Escape);

    // The screens opened from home close on Escape, as by their close buttons.
    for (const char* opener : {"LeaderboardButton", "RewardButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(Click(opener));
        StepFor(0.8f);
        ASSERT_NE(ActiveView(), ViewType::HOME_VIEW);
        Press(Key::Escape);
        EXPECT_EQ(ActiveView(), ViewType::HOME_VIEW);
        EXPECT_FALSE(Up("QuitPanel"));
    }
}

// Both panels lie on the screen with nothing overlapping, from portrait to wide windows.
TEST_F(PauseMenuTest, ThePanelsFitEveryWindowShape) {
    StartRun();
    Press(Key::Escape);
    for (const engine::Vector2 size : {engine::Vector2(720, 1280), engine::Vector2(1280, 720),
                                       engine::Vector2(2560, 1080), engine::Vector2(800, 600)}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        engine::Screen::SetSize(int(size.x), int(size.y));
        // Each panel in turn: a button it shows, and the one that leads to the other panel.
        const std::pair<const char*, const char*> panels[] = {{"PauseHomeButton", "PauseQuitButton"},
                                                              {"QuitYesButton", "QuitNoButton"}};
        for (const auto& [shown, next] : panels) {
            Step();
            const engine::Rect screen(engine::Vector2(0), size);
            EXPECT_EQ(engine::LayoutAudit::Check(PauseMenu::Instance->sceneObject(), screen),
                      std::vector<std::string>{});
            EXPECT_TRUE(driver_->FindButton(shown)) << shown;
            ASSERT_TRUE(Click(next)) << next;
        }
    }
}

// Focus loss and minimising reach the game as the platform layer's window events.
TEST_F(PauseMenuTest, LeavingTheWindowPausesARunAndTheMenusKeepTheirState) {
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Create({"tindrel test", 320, 200, true, false}, error);
    if (!window) GTEST_SKIP() << "no offscreen window can be made here: " << error;
    const auto push = [&window](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    };
    for (const SDL_WindowEventID leave : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(leave == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "focus lost");
        const SDL_WindowEventID back =
            leave == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED;
        StartRun();
        engine::Screen::SetSize(1920, 1080);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::EventPump pump(*window, *engine_);
        push(leave);
        pump.Poll();
        Step();
        EXPECT_TRUE(PauseMenu::Instance->IsPaused());
        EXPECT_TRUE(Frozen());
        push(back);
        pump.Poll();
        Step();
        EXPECT_FALSE(engine_->applicationPaused());
        EXPECT_TRUE(Up("PausePanel"));
        EXPECT_TRUE(Frozen());

        // At home nothing is paused or asked, and the screen stays as it was.
        engine_->LoadSceneImmediate("Home");
        StepFor(1.1f);
        ASSERT_TRUE(Click("LeaderboardButton"));
        StepFor(0.8f);
        push(leave);
        pump.Poll();
        Step(10);
        push(back);
        pump.Poll();
        Step(10);
        EXPECT_EQ(ActiveView(), ViewType::LEADERBOARD_VIEW);
        EXPECT_FALSE(Up("QuitPanel"));
        EXPECT_FALSE(Up("PausePanel"));
        EXPECT_FALSE(engine_->timeHeld());
    }
}

}  // namespace
}  // namespace Tindrel
