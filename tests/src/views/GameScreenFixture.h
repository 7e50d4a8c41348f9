#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/TempFolder.h"
#include "src/app/GameSystems.h"
#include "src/app/UiDriver.h"
#include "src/content/Scenes.h"
#include "src/run/IngameManager.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServicesManager.h"
#include "src/views/LoadingManager.h"
#include "src/views/ViewManager.h"

// The real game as the application wires it (its engine systems, the advertising network stand-in,
// the scenes of src/content) with a fresh settings store, on a 1920 x 1080 screen at 60 frames a
// second; buttons are clicked by name through the event system, as a player would.
class GameScreenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    // A network that never fills: no advertisement is ever ready.
    static engine::ads::AdSettings NoAds() {
        engine::ads::AdSettings s;
        s.fillRate = 0;
        return s;
    }
    // A network that fills every request quickly; its advertisements count as watched after 0.5 s.
    static engine::ads::AdSettings QuickAds() {
        engine::ads::AdSettings s;
        s.initDelay = 0.1;
        s.latency = 0.1;
        s.watchSeconds = 0.5;
        s.fillRate = 1;
        s.seed = 3;
        return s;
    }

    void SetUp() override {
        store_ = std::make_unique<engine::SettingsStore>(folder_.File("settings.db"));
        engine::SettingsStore::SetCurrent(store_.get());
    }
    void TearDown() override {
        StopGame();
        engine::SettingsStore::SetCurrent(nullptr);
        store_.reset();
    }

    // A fresh application over the same store (the store keeps what the last one saved).
    void StartGame(const engine::ads::AdSettings& ads = NoAds()) {
        StopGame();
        engine::SceneLoader::Clear();
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        Tindrel::LoadingManager::SetTargetScene("");
        sdk_ = std::make_unique<engine::ads::AdSdk>(ads);
        engine_ = std::make_unique<engine::Engine>();
        systems_ = std::make_unique<Tindrel::GameSystems>(*engine_, false);
        driver_ = std::make_unique<Tindrel::UiDriver>(
            *engine_, [this] { Step(); }, 0);
        Tindrel::RegisterScenes();
    }
    void StopGame() {
        driver_.reset();
        systems_.reset();
        engine_.reset();
        sdk_.reset();
        engine::SceneLoader::Clear();
        engine::Input::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    void StepFor(float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds - kDt * 0.5;
        while (engine::Time::timeAsDouble() < end) Step();
    }
    template <class Pred>
    bool StepUntil(Pred pred, float seconds = 10.f) {
        for (float t = 0; t < seconds; t += kDt) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    bool Click(const char* name) { return driver_->Click(name); }
    bool Showing(const char* name) {
        Tindrel::ViewManager* views = Tindrel::ViewManager::Instance.get();
        engine::SceneObject* object = views ? views->sceneObject().FindInTree(name) : nullptr;
        return object && object->activeInHierarchy();
    }
    engine::SceneObject* InViews(const char* name) {
        return Tindrel::ViewManager::Instance->sceneObject().FindInTree(name);
    }
    // An object of one view's tree (names repeat across views).
    engine::SceneObject* InView(const char* view, const char* name) {
        engine::SceneObject* root = InViews(view);
        return root ? root->FindInTree(name) : nullptr;
    }
    Tindrel::ViewType ActiveView() { return Tindrel::ViewManager::Instance->ActiveViewType(); }
    Tindrel::CoinManager* Coins() { return Tindrel::ServicesManager::Instance()->CoinManager(); }
    Tindrel::AdManager* Ads() { return Tindrel::ServicesManager::Instance()->AdManager(); }
    // Waits until the network holds a rewarded advertisement (each failed query asks for one).
    bool WaitForRewardedAd() {
        return StepUntil([this] { return Ads()->IsRewardedAdReady(); });
    }

    // A run of "Ingame" waiting on its first-run tutorial: the tank stands still and the state is
    // the run manager's first one, so a test can drive the states itself.
    Tindrel::IngameManager* EnterRun() {
        engine_->LoadSceneImmediate("Ingame");
        Step(2);
        return Tindrel::IngameManager::Instance();
    }

    TempFolder folder_;
    std::unique_ptr<engine::SettingsStore> store_;
    std::unique_ptr<engine::ads::AdSdk> sdk_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Tindrel::GameSystems> systems_;
    std::unique_ptr<Tindrel::UiDriver> driver_;
};
