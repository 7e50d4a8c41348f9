#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/app/UiDriver.h"

// Plays the screens as a player would, through the game's own UiDriver (buttons found by object
// name, clicked through the input queue and the UI event system). Adds input and UI events to the
// engine while it lives.
class UiTestDriver {
public:
    static constexpr int kPointer = 0;

    explicit UiTestDriver(engine::Engine& engine, float dt = 1.f / 60.f)
        : engine_(engine),
          dt_(dt),
          driver_(
              engine, [this] { Step(); }, kPointer) {
        engine_.AddSystem(&input_);
        engine_.AddSystem(&events_);
    }
    UiTestDriver(const UiTestDriver&) = delete;
    UiTestDriver& operator=(const UiTestDriver&) = delete;
    ~UiTestDriver() {
        engine_.RemoveSystem(&events_);
        engine_.RemoveSystem(&input_);
    }

    engine::EventSystem& events() { return events_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(dt_);
    }

    // The first button of that name that is active in its hierarchy, or null.
    engine::Button* FindButton(std::string_view name) const { return driver_.FindButton(name); }
    // Presses the button's centre for one frame and releases it the next. False when there is no
    // such button or something else (something drawn over it) took the press.
    bool Click(std::string_view name) { return driver_.Click(name); }

private:
    engine::Engine& engine_;
    float dt_;
    engine::InputSystem input_;
    engine::EventSystem events_;
    Tindrel::UiDriver driver_;
};
