#include "src/app/GameSystems.h"

#include "engine/core/Engine.h"

namespace Tindrel {

GameSystems::GameSystems(engine::Engine& engine, bool soundDevice)
    : audio_(soundDevice ? engine::AudioEngine::Backend::Mixer : engine::AudioEngine::Backend::Null) {
    engine.AddSystem(&input_);
    engine.AddSystem(&events_);
    engine.AddSystem(&audio_);
    engine.AddSystem(&physics_);
}

}  // namespace Tindrel
