#include "src/content/IngameSceneBuilder.h"

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "src/combat/AutoPilot.h"
#include "src/combat/PoolManager.h"
#include "src/content/CameraRigTemplate.h"
#include "src/content/EffectTemplates.h"
#include "src/content/SceneLighting.h"
#include "src/content/ServicesHubObject.h"
#include "src/content/TankTemplate.h"
#include "src/content/TrackTemplates.h"
#include "src/content/TrackTheme.h"
#include "src/content/ViewManagerObject.h"
#include "src/model/LevelList.h"
#include "src/run/IngameManager.h"
#include "src/world/FinishPlatformController.h"

namespace Tindrel {

namespace {

template <class T>
T* Spawn(engine::Scene& scene, const engine::Template<T>& source, const engine::Vector3& position) {
    T* component = nullptr;
    std::unique_ptr<engine::SceneObject> root = source.Build(&component);
    root->transform().SetPosition(position);
    scene.AddRoot(std::move(root));
    return component;
}

}  // namespace

void IngameSceneBuilder::Build(engine::Scene& scene, const IngameSceneSettings& settings) {
    AddServicesHub(scene);
    AddViewManager(scene);

    // A broken or missing list throws: the game stops with a message naming it (checked at start-up).
    std::vector<LevelConfiguration> levels = LevelList::Load()->Levels();
    // The level is resolved here, once: the look of the run follows it, and the run manager plays it.
    const int played = IngameManager::LevelToPlay(settings.testingLevel);
    const LevelConfiguration* level = IngameManager::FindLevelConfiguration(levels, played);
    const PlatformType theme = level ? level->PlatformType() : PlatformType::FOREST;
    const TrackTheme& palette = TrackTheme::Of(theme);
    AddThemeLighting(scene, palette);

    scene.CreateObject("PoolManager")->AddComponent<PoolManager>(TrackTemplates::Pools(theme));
    EffectTemplates::AddEffectManager(scene);

    // The track is laid from the tank's start, on the centre line.
    const engine::Vector3 start(0.f);
    static const engine::Template<PlayerController> tank = TankTemplate::Make();
    Spawn(scene, tank, start);
    static const engine::Template<CameraController> rig = CameraRigTemplate::Make();
    CameraController* camera = Spawn(scene, rig, start + CameraRigTemplate::kOffsetFromTank);
    if (auto* lens = camera->sceneObject().GetComponentInChildren<engine::Camera>(true))
        lens->SetBackgroundColor(palette.sky);

    FinishPlatformController* finish = Spawn(scene, TrackTemplates::Finish(), start);

    IngameManager::Authored run;
    run.level = played;
    run.testingLevel = settings.testingLevel;
    run.prewarmForSession = settings.prewarmForSession;
    run.listLevelConfiguration = std::move(levels);
    run.finishPlatformController = finish;
    scene.CreateObject("IngameManager")->AddComponent<IngameManager>(std::move(run));

    if (settings.autoplay) scene.CreateObject("AutoPilot")->AddComponent<AutoPilot>();
}

}  // namespace Tindrel
