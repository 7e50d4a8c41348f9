#include "src/views/ViewManager.h"

#include "engine/core/SceneObject.h"
#include "src/characters/CharacterServices.h"
#include "src/services/ServiceLinks.h"
#include "src/views/CharacterViewController.h"
#include "src/views/DailyRewardViewController.h"
#include "src/views/EndGameViewController.h"
#include "src/views/HomeViewController.h"
#include "src/views/IngameViewController.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/LoadingViewController.h"
#include "src/views/ReviveViewController.h"

namespace Tindrel {

ViewManager::ViewManager(Authored authored) : authored_(std::move(authored)) {}

void ViewManager::Awake() {
    if (Instance) {
        engine::SceneObject::Destroy(&sceneObject());
        return;
    }
    Instance = this;
    ServiceLinks::InstallScreens(this);
    sceneObject().DontDestroyOnLoad();
    // The authored manager carries exactly one child; the views are added after this check.
    if (transform().childCount() != 1) return;
    CreateView(authored_.homeViewControllerTemplate, homeView_);
    CreateView(authored_.leaderboardViewControllerTemplate, leaderboardView_);
    CreateView(authored_.dailyRewardViewControllerTemplate, dailyRewardView_);
    CreateView(authored_.loadingViewControllerTemplate, loadingView_);
    CreateView(authored_.ingameViewControllerTemplate, ingameView_);
    CreateView(authored_.reviveViewControllerTemplate, reviveView_);
    CreateView(authored_.endGameViewControllerTemplate, endGameView_);
    CreateView(authored_.characterViewControllerTemplate, characterView_);
    CharacterServices::InstallScreen(characterView_);
}

void ViewManager::RefreshDailyRewardItems() {
    if (dailyRewardView_) dailyRewardView_->UpdateClaimedPanelOfAllItems();
}

template <class T>
void ViewManager::CreateView(const engine::Template<T>& viewTemplate, T*& view) {
    if (!viewTemplate) return;
    T* clone = engine::Instantiate(viewTemplate);
    if (!clone) return;
    clone->transform().SetParent(&transform(), false);
    clone->sceneObject().SetName(viewTemplate.name());
    view = clone;
    clone->OnClose();
}

BaseViewController* ViewManager::ViewOf(Tindrel::ViewType viewType, bool* known) const {
    *known = true;
    switch (viewType) {
        case Tindrel::ViewType::HOME_VIEW:
            return homeView_;
        case Tindrel::ViewType::LEADERBOARD_VIEW:
            return leaderboardView_;
        case Tindrel::ViewType::DAILY_REWARD_VIEW:
            return dailyRewardView_;
        case Tindrel::ViewType::LOADING_VIEW:
            return loadingView_;
        case Tindrel::ViewType::INGAME_VIEW:
            return ingameView_;
        case Tindrel::ViewType::REVIVE_VIEW:
            return reviveView_;
        case Tindrel::ViewType::ENDGAME_VIEW:
            return endGameView_;
        case Tindrel::ViewType::CHARACTER_VIEW:
            return characterView_;
    }
    *known = false;
    return nullptr;
}

void ViewManager::OnShowView(Tindrel::ViewType viewType) {
    if (currentViewController) currentViewController->OnClose();
    bool known = false;
    BaseViewController* view = ViewOf(viewType, &known);
    if (!known) return;
    // A type whose screen was not built shows nothing, but is still what the game is on.
    if (view) {
        view->sceneObject().SetActive(true);
        view->OnShow();
    }
    activeViewType_ = viewType;
    currentViewController = view;
}

}  // namespace Tindrel
