#include "src/content/LoadingScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/content/ViewManagerObject.h"
#include "src/views/LoadingManager.h"

namespace Tindrel {

void BuildLoadingScene(engine::Scene& scene) {
    AddViewManager(scene);
    scene.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
}

}  // namespace Tindrel
