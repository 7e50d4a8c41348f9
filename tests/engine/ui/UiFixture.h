#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

// A fresh engine per test with input and the UI event system, on a 1920 x 1080 screen (canvas units
// are pixels there), stepped at 60 frames a second.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Clear();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine_ = std::make_unique<engine::Engine>();
        events_ = std::make_unique<engine::EventSystem>();
        engine_->AddSystem(&input_);
        engine_->AddSystem(events_.get());
    }
    void TearDown() override {
        engine_.reset();
        events_.reset();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.f / 60.f);
    }
    engine::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::SceneObject* o = engine_->activeScene().CreateObject(name);
        engine::UiFactory::AddScreenCanvas(*o, sortingOrder);
        return *o;
    }
    // A button with its rectangle centred at a point of the reference screen.
    engine::Button* MakeButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 center,
                               engine::Vector2 size, int* clicks) {
        engine::Button* b = engine::UiFactory::CreateButton(parent, name, engine::Color::White(), 12.f);
        engine::UiFactory::RectOf(*b)->Place(engine::Vector2(0), center, size, engine::Vector2(0.5f));
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // A press and its release, each in its own frame.
    void Tap(engine::Vector2 at, int pointer = 0) {
        engine::Input::PointerDown(pointer, at);
        Step();
        engine::Input::PointerUp(pointer, at);
        Step();
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::EventSystem> events_;
    engine::InputSystem input_;
};
