#pragma once

namespace Tindrel {

// Registers every scene builder of the game with the engine's scene loader.
void RegisterScenes();

}  // namespace Tindrel
