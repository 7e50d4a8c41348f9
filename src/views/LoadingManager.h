#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Tindrel {

// The manager of the "Loading" scene: on its first frame it shows the loading view, fills its bar in
// 48 steps of 2 percent, then loads the target scene in the background, which replaces this one.
class LoadingManager : public engine::Behaviour {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float kStepWait = 0.01f;
    static constexpr float kLastStepBelow = 0.95f;

    // The scene to load next; kept for the whole run, written by every scene change.
    static inline std::string targetScene;
    static void SetTargetScene(const std::string& sceneName) { targetScene = sceneName; }

    void Start() override;

private:
    engine::Routine CRLoadTargetScene();
};

}  // namespace Tindrel
