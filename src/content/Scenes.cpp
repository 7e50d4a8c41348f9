#include "src/content/Scenes.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "src/content/CharacterSceneBuilder.h"
#include "src/content/HomeScene.h"
#include "src/content/IngameSceneBuilder.h"
#include "src/content/LoadingScene.h"
#include "src/content/RenderTestSceneBuilder.h"

namespace Tindrel {

void RegisterScenes(const IngameSceneSettings& ingame) {
    // A scene with nothing in it, for runs that only need the frame.
    engine::SceneLoader::Register("Empty", [](engine::Scene&) {});
    engine::SceneLoader::Register("Loading", BuildLoadingScene);
    engine::SceneLoader::Register("Home", BuildHomeScene);
    engine::SceneLoader::Register("Character", CharacterSceneBuilder::Build);
    engine::SceneLoader::Register("RenderTest", RenderTestSceneBuilder::Build);
    // Only the session's first run grows its pools for the busiest level.
    engine::SceneLoader::Register("Ingame", [ingame, first = true](engine::Scene& scene) mutable {
        IngameSceneSettings settings = ingame;
        settings.prewarmForSession = std::exchange(first, false);
        IngameSceneBuilder::Build(scene, settings);
    });
}

}  // namespace Tindrel
