#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "src/model/ViewType.h"
#include "src/services/ScreenControl.h"

namespace Tindrel {

class BaseViewController;
class CharacterViewController;
class DailyRewardViewController;
class EndGameViewController;
class HomeViewController;
class IngameViewController;
class LeaderboardViewController;
class LoadingViewController;
class ReviveViewController;

// Creates the eight screens once, from their templates, keeps them (hidden, as its children) for the
// whole run across scene loads, and shows exactly one at a time. The first manager ever created
// survives; a later one destroys its own object as it is created. It stands for the screens to the
// services below it, and hands the showroom its character screen.
class ViewManager : public engine::Behaviour, public ScreenControl {
public:
    // The authored templates; an empty one makes no view.
    struct Authored {
        engine::Template<Tindrel::HomeViewController> homeViewControllerTemplate;
        engine::Template<Tindrel::LeaderboardViewController> leaderboardViewControllerTemplate;
        engine::Template<Tindrel::DailyRewardViewController> dailyRewardViewControllerTemplate;
        engine::Template<Tindrel::LoadingViewController> loadingViewControllerTemplate;
        engine::Template<Tindrel::IngameViewController> ingameViewControllerTemplate;
        engine::Template<Tindrel::ReviveViewController> reviveViewControllerTemplate;
        engine::Template<Tindrel::EndGameViewController> endGameViewControllerTemplate;
        engine::Template<Tindrel::CharacterViewController> characterViewControllerTemplate;
    };

    // Reads null once the manager is gone (only when the engine shuts down).
    static inline engine::Ref<ViewManager> Instance;

    explicit ViewManager(Authored authored);

    // Closes the view shown last, then shows the view of viewType.
    void OnShowView(Tindrel::ViewType viewType) override;

    Tindrel::HomeViewController* HomeViewController() const { return homeView_; }
    Tindrel::LeaderboardViewController* LeaderboardViewController() const { return leaderboardView_; }
    Tindrel::DailyRewardViewController* DailyRewardViewController() const { return dailyRewardView_; }
    Tindrel::LoadingViewController* LoadingViewController() const { return loadingView_; }
    Tindrel::IngameViewController* IngameViewController() const { return ingameView_; }
    Tindrel::ReviveViewController* ReviveViewController() const { return reviveView_; }
    Tindrel::EndGameViewController* EndGameViewController() const { return endGameView_; }
    Tindrel::CharacterViewController* CharacterViewController() const { return characterView_; }
    Tindrel::ViewType ActiveViewType() const override { return activeViewType_; }
    void RefreshDailyRewardItems() override;

    void Awake() override;

private:
    template <class T>
    void CreateView(const engine::Template<T>& viewTemplate, T*& view);
    // The view of a type, and whether the type is one of the eight.
    Tindrel::BaseViewController* ViewOf(Tindrel::ViewType viewType, bool* known) const;

    const Authored authored_{};

    Tindrel::HomeViewController* homeView_ = nullptr;
    Tindrel::LeaderboardViewController* leaderboardView_ = nullptr;
    Tindrel::DailyRewardViewController* dailyRewardView_ = nullptr;
    Tindrel::LoadingViewController* loadingView_ = nullptr;
    Tindrel::IngameViewController* ingameView_ = nullptr;
    Tindrel::ReviveViewController* reviveView_ = nullptr;
    Tindrel::EndGameViewController* endGameView_ = nullptr;
    Tindrel::CharacterViewController* characterView_ = nullptr;

    Tindrel::ViewType activeViewType_ = Tindrel::ViewType::HOME_VIEW;
    Tindrel::BaseViewController* currentViewController = nullptr;
};

}  // namespace Tindrel
