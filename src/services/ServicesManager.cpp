#include "src/services/ServicesManager.h"

#include "engine/core/SceneObject.h"

namespace Tindrel {

ServicesManager::ServicesManager(const Authored& authored) : authored_(authored) {}

void ServicesManager::Awake() {
    if (ServicesManager* live = Instance(); live && live != this) {
        // Gone within this frame, before any of its services wakes up.
        engine::SceneObject::Destroy(&sceneObject());
        return;
    }
    instance = this;
    sceneObject().DontDestroyOnLoad();
}

}  // namespace Tindrel
