#pragma once

namespace engine {

// A part of the engine that takes its turn in the frame (input, UI events, physics, rendering).
// The core knows only this interface, so it never depends on a backend.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame step 2: turn input into pointer and key state, dispatch UI events.
    virtual void BeginFrame() {}
    // Frame step 4, once per fixed physics step.
    virtual void FixedStep(float /*dt*/) {}
    // Frame step 8.
    virtual void Render() {}
    // Frame step 9, after end-of-frame routines.
    virtual void EndFrame() {}
    // Called after the active scene was replaced.
    virtual void SceneChanged() {}
};

}  // namespace engine
