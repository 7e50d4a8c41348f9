#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class EngineSystem;
class Scene;

// The frame. Step(dt) runs, in order (while time is held, with a game frame time of 0):
//  1. a pending scene load takes effect;
//  2. systems' BeginFrame (input, UI events);
//  3. Start of every behaviour enabled since the last frame;
//  4. fixed physics steps of 0.02 s;
//  5. Update;
//  6. timed routines resume (next-frame, time and predicate waits);
//  7. LateUpdate;
//  8. systems' Render;
//  9. end-of-frame routines, systems' EndFrame; destroyed objects are freed.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The running engine (one at a time).
    static Engine* Current() { return current_; }

    void Step(float dt);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Replaces the active scene at the start of the next frame. Unknown names are reported, not loaded.
    bool LoadScene(const std::string& name);
    // Loads over several frames; poll the operation. The scene switch happens at a frame start.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene now (tests, start-up).
    bool LoadSceneImmediate(const std::string& name);

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Application pause (minimised, focus lost) and resume, to every active behaviour.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    // The real-time clock; by default real time is the sum of the frame times, so headless runs repeat.
    void SetRealtimeClock(std::function<double()> clock) { realtimeClock_ = std::move(clock); }

    // While time is held (a full-screen advertisement covers the game) frames still run, with input,
    // systems and rendering, but game time stands still: deltaTime is 0, no fixed steps run and
    // game-time waits do not end. Real time runs on, and so does the default real-time clock (the sum
    // of the frame times). Holds nest; each HoldTime is undone by one ReleaseTime, from the next frame.
    void HoldTime() { ++timeHolds_; }
    void ReleaseTime() {
        if (timeHolds_ > 0) --timeHolds_;
    }
    bool timeHeld() const { return timeHolds_ > 0; }

    // For behaviours.
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutines(Behaviour* owner);
    size_t liveRoutineCount() const;
    // Makes frames for every routine the behaviours of both scenes, inactive ones included, may run at
    // once (Behaviour::ReserveRoutines), so starting those routines later allocates nothing. Call it
    // once a stretch of play is set up; routines running at the time keep their own frames.
    void ReserveRoutines();

private:
    struct RoutineSlot {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        bool running = false;
        bool cancelled = false;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };

    void ApplyPendingLoad();
    void SwitchScene(const std::string& name);
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeRoutines(bool endOfFrame);
    void ResumeSlot(size_t index);
    void Compact();

    static inline Engine* current_ = nullptr;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<EngineSystem*> systems_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBatch_;
    std::vector<RoutineSlot> routines_;
    std::vector<PendingLoad> pendingLoads_;
    std::function<double()> realtimeClock_;
    double realtime_ = 0;
    int64_t fixedAccumulatorNs_ = 0;
    int timeHolds_ = 0;
    bool paused_ = false;
    bool behaviourHoles_ = false;
    bool routineHoles_ = false;
};

}  // namespace engine
