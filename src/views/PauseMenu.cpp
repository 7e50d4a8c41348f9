#include "src/views/PauseMenu.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/views/CharacterViewController.h"
#include "src/views/DailyRewardViewController.h"
#include "src/views/HomeViewController.h"
#include "src/views/IngameViewController.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/ViewManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

using engine::Input;
using engine::Key;

namespace {

bool AdShowing() {
    const engine::ads::AdSdk* sdk = engine::ads::AdSdk::Current();
    return sdk && sdk->Overlay().IsShowing();
}

}  // namespace

PauseMenu::PauseMenu(const Authored& authored) : authored_(authored) {}

void PauseMenu::Awake() {
    if (Instance) {
        engine::SceneObject::Destroy(&sceneObject());
        return;
    }
    Instance = this;
    sceneObject().DontDestroyOnLoad();
    ShowPanels();
}

void PauseMenu::OnDestroy() {
    // An engine that goes first takes the hold with it.
    if (heldEngine_ && heldEngine_ == ViewServices::Engine()) heldEngine_->ReleaseTime();
    heldEngine_ = nullptr;
}

bool PauseMenu::InRun() {
    const ViewManager* views = ViewServices::Views();
    return views && views->ActiveViewType() == ViewType::INGAME_VIEW && ViewServices::IsInRun();
}

void PauseMenu::Pause() {
    if (paused_ || !InRun()) return;
    paused_ = true;
    if (engine::Engine* engine = ViewServices::Engine()) {
        engine->HoldTime();
        heldEngine_ = engine;
    }
    ShowPanels();
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    asking_ = false;
    if (heldEngine_ && heldEngine_ == ViewServices::Engine()) heldEngine_->ReleaseTime();
    heldEngine_ = nullptr;
    ShowPanels();
}

void PauseMenu::AskToQuit() {
    asking_ = true;
    ShowPanels();
}

void PauseMenu::ShowPanels() {
    if (authored_.pausePanelTrans) authored_.pausePanelTrans->sceneObject().SetActive(paused_ && !asking_);
    if (authored_.quitPanelTrans) authored_.quitPanelTrans->sceneObject().SetActive(asking_);
}

void PauseMenu::Update() {
    // A run that ended under the panel (its scene was replaced) leaves nothing to resume.
    if (paused_ && !InRun()) Resume();
    if (AdShowing()) return;  // the advertisement has its own close button
    const bool escape = Input::GetKeyDown(Key::Escape);
    if (asking_) {
        if (escape) OnClickCancelQuitButton();
        return;
    }
    if (paused_) {
        if (escape || Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter)) OnClickResumeButton();
        return;
    }
    // Space pauses a run as well (never while a name is being typed).
    if (escape || (Input::GetKeyDown(Key::Space) && !Input::textInputActive())) {
        if (InRun())
            Pause();
        else if (escape)
            Back();
    }
}

void PauseMenu::Back() {
    ViewManager* views = ViewServices::Views();
    if (!views) return;
    switch (views->ActiveViewType()) {
        case ViewType::HOME_VIEW:
            // An open settings panel closes first, as its own button would.
            if (HomeViewController* home = views->HomeViewController(); home && home->SettingButtonTurn() < 0)
                home->OnClickSettingButton();
            else
                AskToQuit();
            break;
        case ViewType::LEADERBOARD_VIEW:
            if (LeaderboardViewController* view = views->LeaderboardViewController())
                view->OnClickCloseButton();
            break;
        case ViewType::DAILY_REWARD_VIEW:
            if (DailyRewardViewController* view = views->DailyRewardViewController())
                view->OnClickCloseButton();
            break;
        case ViewType::CHARACTER_VIEW:
            if (CharacterViewController* view = views->CharacterViewController()) view->OnClickCloseButton();
            break;
        default:
            // Loading, the revive offer and the end screen: their choices are the player's to click.
            break;
    }
}

void PauseMenu::OnApplicationPause(bool paused) {
    if (paused && focusPauses_) Pause();
}

void PauseMenu::OnClickResumeButton() {
    ViewServices::PlayButtonSound();
    Resume();
}

void PauseMenu::OnClickHomeButton() {
    ViewServices::PlayButtonSound();
    Resume();
    // The run is given up: its coins were never banked, as when it is lost.
    if (ViewManager* views = ViewServices::Views())
        if (IngameViewController* hud = views->IngameViewController()) hud->LoadScene("Home", 0.f);
}

void PauseMenu::OnClickQuitButton() {
    ViewServices::PlayButtonSound();
    AskToQuit();
}

void PauseMenu::OnClickConfirmQuitButton() {
    ViewServices::PlayButtonSound();
    // The store writes every change as it is made; the frame loop ends after this frame.
    engine::Application::Quit();
}

void PauseMenu::OnClickCancelQuitButton() {
    ViewServices::PlayButtonSound();
    asking_ = false;
    ShowPanels();
}

}  // namespace Tindrel
