#include "src/content/ViewManagerObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/content/CharacterViewTemplate.h"
#include "src/content/DailyRewardViewTemplate.h"
#include "src/content/EndGameViewTemplate.h"
#include "src/content/HomeViewTemplate.h"
#include "src/content/HudTemplate.h"
#include "src/content/LeaderboardViewTemplate.h"
#include "src/content/LoadingViewTemplate.h"
#include "src/content/PauseMenuObject.h"
#include "src/content/ReviveViewTemplate.h"
#include "src/content/UiPalette.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

engine::SceneObject* AddViewManager(engine::Scene& scene) {
    engine::SceneObject* root = scene.CreateObject("ViewManager");
    engine::Canvas* canvas = engine::UiFactory::AddScreenCanvas(*root, 0);
    canvas->SetScaleMode(engine::CanvasScaleMode::Expand);
    canvas->SetReferenceResolution(UiPalette::kLayoutSize);
    engine::UiFactory::CreateRect(*root, "Backdrop")->Stretch();
    // Added last: the manager checks its one child and clones the views as it is created.
    ViewManager::Authored authored;
    authored.homeViewControllerTemplate = HomeViewTemplate();
    authored.leaderboardViewControllerTemplate = LeaderboardViewTemplate();
    authored.loadingViewControllerTemplate = LoadingViewTemplate();
    authored.ingameViewControllerTemplate = HudTemplate();
    authored.reviveViewControllerTemplate = ReviveViewTemplate();
    authored.endGameViewControllerTemplate = EndGameViewTemplate();
    authored.dailyRewardViewControllerTemplate = DailyRewardViewTemplate();
    authored.characterViewControllerTemplate = CharacterViewTemplate();
    root->AddComponent<ViewManager>(std::move(authored));
    // Every scene with the views has the desktop's Escape over them.
    AddPauseMenu(scene);
    return root;
}

}  // namespace Tindrel
