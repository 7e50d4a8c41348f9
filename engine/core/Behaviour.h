#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineReserve;

// A component with the per-object hooks, in the order the engine calls them:
// Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, OnApplicationPause.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs the routine at once up to its first wait; from then on the engine resumes it, and it
    // dies when this behaviour is disabled or its object deactivated.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    bool started() const { return started_; }
    // Counts the routines this behaviour may run at the same time, so Engine::ReserveRoutines can make
    // their frames up front. Behaviours that start routines in steady play override it.
    virtual void ReserveRoutines(RoutineReserve& /*reserve*/) {}

protected:
    void OnActivityChanged(bool active) override;
    void OnAwake() override { Awake(); }
    void OnDestroyed() override { OnDestroy(); }

private:
    friend class Engine;
    bool started_ = false;
    bool startQueued_ = false;
    size_t updateSlot_ = static_cast<size_t>(-1);
};

}  // namespace engine
