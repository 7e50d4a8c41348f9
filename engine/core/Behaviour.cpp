#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Behaviour::~Behaviour() {
    // A behaviour freed without passing through OnDisable (a prototype, an engine shutting down).
    if (Engine* e = Engine::Current()) {
        e->StopRoutines(this);
        e->Unregister(this);
    }
}

void Behaviour::OnActivityChanged(bool active) {
    Engine* e = Engine::Current();
    if (active) {
        if (e) e->Register(this);
        OnEnable();
    } else {
        OnDisable();
        if (e) {
            e->StopRoutines(this);
            e->Unregister(this);
        }
    }
}

void Behaviour::StartCoroutine(Routine routine) {
    Engine* e = Engine::Current();
    // Like a real engine, an inactive behaviour cannot start a routine.
    const bool canRun = IsAlive() && enabled() && sceneObject().IsLive() && sceneObject().activeInHierarchy();
    if (!e || !canRun || !routine.valid()) return;
    e->StartRoutine(this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->StopRoutines(this);
}

}  // namespace engine
