#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/UiTestDriver.h"
#include "src/views/HomeViewController.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/LoadingManager.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

// A screen that writes its show and close hooks into a shared log; closing hides it, as every
// screen's close does.
template <class View>
class RecordingView : public View {
public:
    // Any further arguments go to the screen's own constructor.
    template <class... Args>
    RecordingView(std::vector<std::string>* log, std::string name, Args&&... args)
        : View(std::forward<Args>(args)...), log_(log), name_(std::move(name)) {}
    void OnShow() override { log_->push_back(name_ + ".OnShow"); }
    void OnClose() override {
        log_->push_back(name_ + ".OnClose");
        this->sceneObject().SetActive(false);
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

template <class View>
engine::Template<View> RecordingTemplate(const std::string& name, std::vector<std::string>* log) {
    return engine::Template<View>(name + "View", [log, name](engine::SceneObject& root) -> View* {
        engine::UiFactory::AddRect(root)->Stretch();
        return root.AddComponent<RecordingView<View>>(log, name);
    });
}

// A fresh engine per test on a 1920 x 1080 screen, with input and UI events, and no scene change
// left over from an earlier test.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneLoader::Clear();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        LoadingManager::SetTargetScene("");
        engine_ = std::make_unique<engine::Engine>();
        ui_ = std::make_unique<UiTestDriver>(*engine_);
    }
    void TearDown() override {
        ui_.reset();
        engine_.reset();
        engine::SceneLoader::Clear();
        engine::Input::Reset();
        LoadingManager::SetTargetScene("");
    }

    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine_->Step(dt);
    }
    engine::Scene& scene() { return engine_->activeScene(); }

    // A view manager object as scenes author it, with the given number of authored children.
    static ViewManager* AddManager(engine::Scene& scene, ViewManager::Authored authored, int children = 1) {
        engine::SceneObject* root = scene.CreateObject("ViewManager");
        engine::UiFactory::AddScreenCanvas(*root);
        for (int i = 0; i < children; ++i)
            engine::UiFactory::CreateRect(*root, "Authored" + std::to_string(i));
        return root->AddComponent<ViewManager>(std::move(authored));
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<UiTestDriver> ui_;
};

}  // namespace Tindrel
