#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Window.h"

// One hidden offscreen window for the whole test program; each test gets a fresh engine with the
// input system and a frame loop over that window, and feeds it synthetic SDL events.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    struct Context {
        std::unique_ptr<engine::Window> window;
        std::string error;
        Context() { window = engine::Window::Create({"tindrel test", kWidth, kHeight, true, false}, error); }
    };
    static Context& Shared() {
        static Context context;
        return context;
    }

    void SetUp() override {
        if (!Shared().window) GTEST_SKIP() << "no offscreen window can be made here: " << Shared().error;
        SDL_SetWindowSize(window().sdlWindow(), kWidth, kHeight);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Input::Reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem(&input_);
        loop_ = std::make_unique<engine::FrameLoop>(*engine_, window());
    }
    void TearDown() override {
        loop_.reset();
        engine_.reset();
        engine::Input::Reset();
    }

    engine::Window& window() { return *Shared().window; }
    // Runs frames with a fixed frame time; answers how many ran before the loop ended.
    int Frames(int count, bool quitOnEscape = true) {
        engine::FrameLoop::Options o;
        o.frames = count;
        o.fixedDt = 1.f / 60.f;
        o.quitOnEscape = quitOnEscape;
        return loop_->Run(o);
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window().id();
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window().id();
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    void PushMouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = window().id();
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::InputSystem input_;
    std::unique_ptr<engine::FrameLoop> loop_;
};
