#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace Tindrel {

// Uses the screens as a player does: finds a visible button by its object name in the live trees
// (the persistent scene, where the views live, then the active scene) and taps its centre through
// the input queue, so the UI event system decides what the tap hits. The engine needs its input
// and UI event systems; the driver steps frames with the function it is given.
class UiDriver {
public:
    UiDriver(engine::Engine& engine, std::function<void()> step, int pointerId);

    // The first button of that name that is active in its hierarchy, or null.
    engine::Button* FindButton(std::string_view name) const;
    // Whether such a button is showing and takes clicks.
    bool CanClick(std::string_view name) const;

    // Presses the button's centre for one frame and releases it the next (two frames). False when
    // there is no such button or something drawn over it took the press.
    bool Click(std::string_view name);

private:
    static engine::Button* Find(engine::SceneObject& object, std::string_view name);

    engine::Engine& engine_;
    std::function<void()> step_;
    int pointerId_;
};

}  // namespace Tindrel
