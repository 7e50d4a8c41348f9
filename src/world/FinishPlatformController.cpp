#include "src/world/FinishPlatformController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/model/EnumText.h"

namespace Tindrel {

FinishPlatformController::FinishPlatformController(Authored authored) : authored_(std::move(authored)) {}

void FinishPlatformController::OnSetup(PlatformType platformType) {
    const std::string_view theme = ToString(platformType);
    for (engine::Transform* part : authored_.platformsTrans)
        if (part) part->sceneObject().SetActive(part->sceneObject().name() == theme);
}

void FinishPlatformController::PlayConfettiEffects() {
    for (engine::ParticleSystem* confetti : authored_.confettiEffects)
        if (confetti) confetti->Play();
}

}  // namespace Tindrel
