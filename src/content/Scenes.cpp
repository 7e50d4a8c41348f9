#include "src/content/Scenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace Tindrel {

void RegisterScenes() {
    // A scene with nothing in it, for runs that only need the frame.
    engine::SceneLoader::Register("Empty", [](engine::Scene&) {});
}

}  // namespace Tindrel
