#include "src/app/GameSystems.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "src/services/RunReplays.h"

namespace Tindrel {

GameSystems::GameSystems(engine::Engine& engine, bool soundDevice)
    : audio_(soundDevice ? engine::AudioEngine::Backend::Mixer : engine::AudioEngine::Backend::Null) {
    engine.AddSystem(&input_);
    engine.AddSystem(&events_);
    engine.AddSystem(&audio_);
    engine.AddSystem(&physics_);
    // After the UI's events, so a close clicked on an advertisement is reported in the same frame.
    if (engine::ads::AdSdk* ads = engine::ads::AdSdk::Current()) engine.AddSystem(ads);
    engine.AddSystem(&http_);
    engine.AddSystem(&settingsRetry_);
    // A window's session keeps its best runs, and watches for each run's start.
    if (auto* keeper = dynamic_cast<engine::EngineSystem*>(RunReplays::Current())) engine.AddSystem(keeper);
}

}  // namespace Tindrel
