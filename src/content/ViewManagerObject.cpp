#include "src/content/ViewManagerObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/content/HudTemplate.h"
#include "src/content/LoadingViewTemplate.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

engine::SceneObject* AddViewManager(engine::Scene& scene) {
    engine::SceneObject* root = scene.CreateObject("ViewManager");
    engine::UiFactory::AddScreenCanvas(*root, 0);
    engine::UiFactory::CreateRect(*root, "Backdrop")->Stretch();
    // Added last: the manager checks its one child and clones the views as it is created.
    ViewManager::Authored authored;
    authored.loadingViewControllerTemplate = LoadingViewTemplate();
    authored.ingameViewControllerTemplate = HudTemplate();
    root->AddComponent<ViewManager>(std::move(authored));
    return root;
}

}  // namespace Tindrel
