#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "src/model/PlatformType.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

// The one finish of the scene, placed by the run manager after the last planned platform. It shows
// the part named as the run's theme and fires its confetti when the level is completed.
class FinishPlatformController : public engine::Behaviour {
public:
    struct Authored {
        // One part per theme, each named exactly as its theme ("FOREST").
        std::vector<engine::Transform*> platformsTrans;
        std::vector<engine::ParticleSystem*> confettiEffects;
    };

    explicit FinishPlatformController(Authored authored);

    // Shows the part named as the theme and hides every other part.
    void OnSetup(PlatformType platformType);
    void PlayConfettiEffects();

    const std::vector<engine::Transform*>& PlatformsTrans() const { return authored_.platformsTrans; }
    const std::vector<engine::ParticleSystem*>& ConfettiEffects() const { return authored_.confettiEffects; }

private:
    const Authored authored_{};
};

}  // namespace Tindrel
