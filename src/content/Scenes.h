#pragma once

#include "src/content/IngameSceneSettings.h"

namespace Tindrel {

// Registers every scene builder of the game with the engine's scene loader; the "Ingame" scene
// is built as the settings ask.
void RegisterScenes(const IngameSceneSettings& ingame = {});

}  // namespace Tindrel
