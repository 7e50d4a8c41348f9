#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputSystem.h"
#include "engine/prefs/SettingsRetrySystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Engine;
}

namespace Tindrel {

// The engine systems every mode runs, in frame order: input, then the UI's events, then audio,
// physics, the HTTP client, the advertising network when one exists, and the settings store's retries
// of writes that failed. Headless runs get the null
// audio backend; a window or offscreen run opens the mixer.
// Made after the engine and before the first scene, so the scene's colliders find their world.
class GameSystems {
public:
    GameSystems(engine::Engine& engine, bool soundDevice);
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;

    // Frames on a fixed frame time run faster than real time: the network's answers are waited for.
    void AwaitNetworkAnswers() { http_.SetAwaitAnswers(true); }

private:
    engine::InputSystem input_;
    engine::EventSystem events_;
    engine::AudioEngine audio_;
    engine::PhysicsWorld physics_;
    engine::HttpClient http_;
    engine::SettingsRetrySystem settingsRetry_;
};

}  // namespace Tindrel
