#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// Plays the screens as a player would: finds a visible button by its object name in the live trees
// (the persistent scene, where the views live, then the active scene) and clicks its centre through
// the input queue and the UI event system. Adds input and UI events to the engine while it lives.
class UiTestDriver {
public:
    static constexpr int kPointer = 0;

    explicit UiTestDriver(engine::Engine& engine, float dt = 1.f / 60.f) : engine_(engine), dt_(dt) {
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
    engine::Button* FindButton(std::string_view name) const {
        for (engine::Scene* scene : {&engine_.persistentScene(), &engine_.activeScene()})
            for (size_t i = 0; i < scene->rootCount(); ++i)
                if (engine::Button* b = Find(*scene->GetRoot(i), name)) return b;
        return nullptr;
    }

    // Presses the button's centre for one frame and releases it the next. False when there is no
    // such button or something else (something drawn over it) took the press.
    bool Click(std::string_view name) {
        engine::Button* button = FindButton(name);
        if (!button) return false;
        const engine::RectTransform* rect = button->sceneObject().GetComponent<engine::RectTransform>();
        if (!rect) return false;
        const engine::Vector2 at = rect->ScreenPoint(engine::Vector2(0.5f));
        engine::Input::PointerDown(kPointer, at);
        Step();
        const bool took = events_.pressTarget(kPointer) == button;
        engine::Input::PointerUp(kPointer, at);
        Step();
        return took;
    }

private:
    static engine::Button* Find(engine::SceneObject& o, std::string_view name) {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name() == name)
            if (engine::Button* b = o.GetComponent<engine::Button>()) return b;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (engine::Button* b = Find(*o.GetChild(i), name)) return b;
        return nullptr;
    }

    engine::Engine& engine_;
    float dt_;
    engine::InputSystem input_;
    engine::EventSystem events_;
};
