#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/TestReplayTap.h"
#include "engine/platform/Application.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

class PauseRecorder : public Behaviour {
public:
    explicit PauseRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnApplicationPause(bool paused) override { log_->push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>* log_;
};

class QuitInUpdate : public Behaviour {
public:
    void Update() override {
        if (++frames == 3) Application::Quit();
    }
    int frames = 0;
};

}  // namespace

TEST_F(WindowFixture, MinimiseAndFocusLossPauseEveryActiveBehaviourOnce) {
    std::vector<std::string> active, inactive;
    engine_->activeScene().CreateObject("Active")->AddComponent<PauseRecorder>(&active);
    SceneObject* off = engine_->activeScene().CreateObject("Inactive");
    off->AddComponent<PauseRecorder>(&inactive);
    off->SetActive(false);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(engine_->applicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // still paused: no second call
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);    // restored, but without focus: still paused
    Frames(1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_FALSE(engine_->applicationPaused());
    EXPECT_EQ(active, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(inactive.empty());
}

TEST_F(WindowFixture, CloseButtonEscapeAndApplicationQuitEndTheLoop) {
    enum class Push { Close, Quit, Escape };
    struct Case {
        const char* name;
        Push push;
        bool quitOnEscape;
        int frames;  // run before the loop ends, of at most 5
    };
    const Case cases[] = {{"close button", Push::Close, true, 1},
                          {"quit event", Push::Quit, true, 1},
                          {"escape", Push::Escape, true, 1},
                          {"escape kept for the game", Push::Escape, false, 5}};
    for (const Case& c : cases) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (c.push == Push::Close) PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        if (c.push == Push::Escape) PushKey(SDL_SCANCODE_ESCAPE, true);
        if (c.push == Push::Quit) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        EXPECT_EQ(Frames(5, c.quitOnEscape), c.frames) << c.name;
    }
    auto* quitter = engine_->activeScene().CreateObject("Quitter")->AddComponent<QuitInUpdate>();
    EXPECT_EQ(Frames(10), 4) << "quit during frame 3 ends the loop after the next";
    EXPECT_EQ(quitter->frames, 4);
}

TEST_F(WindowFixture, AControllersStartAndBackAreEscapeAndEveryPressOfThePlayerCounts) {
    const auto pushButton = [](SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
    };
    const int before = loop_->eventPump().presses();
    for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}) {
        pushButton(button, true);
        Frames(1, false);
        EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << int(button);
        pushButton(button, false);
        Frames(1, false);
        EXPECT_FALSE(Input::GetKey(Key::Escape)) << int(button);
    }
    pushButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1, false);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    // With Escape quitting (a bare frame loop), Start quits too.
    pushButton(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Frames(5, true), 1);

    // Keys (not their repeats), mouse buttons and fingers count as presses; releases and moves do not.
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_W, true, true);
    PushKey(SDL_SCANCODE_W, false);
    PushMouseButton(5, 5, true);
    PushMouseButton(5, 5, false);
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    PushFinger(SDL_FINGERMOTION, 3, 0.6f, 0.5f);
    Frames(1);
    EXPECT_EQ(loop_->eventPump().presses() - before, 4 + 3);
}

TEST_F(WindowFixture, PressAndReleaseInOneFrameReachTheGameAsTwoFrames) {
    PushMouseButton(30, 50, true);
    PushMouseButton(30, 50, false);
    Frames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, EventPump::kMouseId);
    EXPECT_EQ(Input::pointers()[0].phase, PointerPhase::Began);
    // Pixels from the bottom left.
    EXPECT_EQ(Input::pointers()[0].position, Vector2(30, kHeight - 50));
    Frames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].phase, PointerPhase::Ended);
    Frames(1);
    EXPECT_TRUE(Input::pointers().empty());
}

TEST_F(WindowFixture, FingersAndTheMouseArePointersAtOnceWithSmallIds) {
    PushFinger(SDL_FINGERDOWN, 700001, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    PushMouseButton(10, 10, true);
    Frames(1);
    const Pointer* first = Input::FindPointer(0);
    const Pointer* second = Input::FindPointer(1);
    ASSERT_TRUE(first && second && Input::FindPointer(EventPump::kMouseId));
    EXPECT_EQ(first->position, Vector2(0.25f * kWidth, 0.25f * kHeight));
    EXPECT_EQ(second->position, Vector2(0.5f * kWidth, 0.5f * kHeight));

    // Dragging the second finger while the first lifts; a new finger takes the freed id.
    PushFinger(SDL_FINGERMOTION, 42, 0.6f, 0.5f);
    PushFinger(SDL_FINGERUP, 700001, 0.25f, 0.75f);
    Frames(1);
    EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Moved);
    EXPECT_EQ(Input::FindPointer(1)->delta, Vector2(0.1f * kWidth, 0));
    EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Ended);
    PushFinger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
    Frames(2);
    ASSERT_NE(Input::FindPointer(0), nullptr);
    EXPECT_EQ(Input::FindPointer(0)->position, Vector2(0.1f * kWidth, 0.9f * kHeight));
}

TEST_F(WindowFixture, KeysWheelAndTextReachInput) {
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_UP, true);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ignored");
    SDL_PushEvent(&text);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    EXPECT_EQ(Input::mouseWheel(), 2.f);
    EXPECT_EQ(Input::textInput(), "") << "text input is off";

    PushKey(SDL_SCANCODE_W, true, true);  // auto-repeat is not a new press
    Input::SetTextInputActive(true);
    Frames(1);
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
    SDL_PushEvent(&text);
    PushKey(SDL_SCANCODE_W, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    EXPECT_EQ(Input::textInput(), "hé");
}

TEST_F(WindowFixture, ResizingTheWindowResizesTheScreen) {
    SDL_SetWindowSize(window().sdlWindow(), 200, 120);
    Frames(1);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 120);
}

// Recording, a replay tap sees the window's pause, its new size and the queued keys, and they take
// effect; playing, the window's own are shut out and the frame gets the tap's input instead.
TEST_F(WindowFixture, AReplayTapSeesTheDevicesOrShutsThemOut) {
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "recording");
        engine::Input::Reset();
        Screen::SetSize(kWidth, kHeight);
        TestReplayTap tap(playing);
        tap.input = {{InputEvent::KeyDown, static_cast<int>(Key::D), Vector2(0)}};
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_W;
        SDL_PushEvent(&key);
        SDL_SetWindowSize(window().sdlWindow(), 200, 120);
        Frames(2);
        EXPECT_EQ(tap.devices.front(), "pause");
        EXPECT_EQ(tap.devices.back(), "200x120");
        EXPECT_EQ(tap.dts, (std::vector<float>{1.f / 60.f, 1.f / 60.f}));
        EXPECT_EQ(engine_->applicationPaused(), !playing);
        EXPECT_EQ(Screen::width(), playing ? kWidth : 200);
        EXPECT_EQ(Input::GetKey(Key::W), !playing);
        EXPECT_EQ(Input::GetKey(Key::D), playing);
        EXPECT_EQ(tap.heardInput.empty(), playing);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        Frames(1);
        engine_->SetApplicationPaused(false);
        SDL_SetWindowSize(window().sdlWindow(), kWidth, kHeight);
    }
}

TEST(EventPumpTest, StickDeadZoneCutsSmallReadingsAndStillReachesFull) {
    struct Case {
        Vector2 in;
        Vector2 out;
    };
    const Case cases[] = {{{0.1f, 0.1f}, {0, 0}},
                          {{0.2f, 0}, {0, 0}},
                          {{1, 0}, {1, 0}},
                          {{0, -0.6f}, {0, -0.5f}},
                          {{1, 1}, {0.7071f, 0.7071f}}};
    for (const Case& c : cases) {
        const Vector2 v = EventPump::ApplyDeadZone(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y;
    }
}

// With no display SDL falls back to a driver that shows nothing; a window must refuse it and say
// what to run instead.
TEST(WindowTest, NoDisplayNamesTheHeadlessAndOffscreenForms) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::Create({"tindrel test", 64, 64, false, false}, error);
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
}

// A virtual game controller stands in for a real one: its sticks drive Input's, through the dead zone.
TEST_F(WindowFixture, ControllerSticksDriveInputUntilItIsUnplugged) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "tindrel test pad";
    // The hidden test window never has focus, and SDL drops controller input for unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks here: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Frames(1);  // the pump sees the controller arrive
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: SDL's up is negative
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // resting drift, inside the dead zone
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    Frames(1);
    EXPECT_NEAR(Input::leftStick().x, 0.f, 1e-3f);
    EXPECT_NEAR(Input::leftStick().y, 1.f, 1e-3f);
    EXPECT_EQ(Input::rightStick(), Vector2(0));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    Frames(1);
    EXPECT_NEAR(Input::rightStick().x, 1.f, 1e-3f);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    Frames(1);
    EXPECT_EQ(Input::leftStick(), Vector2(0));
}
