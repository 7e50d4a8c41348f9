#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Tindrel {

class CharacterInforController;

// The manager of the "Character" scene, the showroom behind the character screen: it clones every
// character of the roster, shows the one the screen picks on an endless scrolling floor and fires
// the confetti after an unlock. The clones live and die with the scene.
class CharacterManager : public engine::Behaviour {
public:
    struct Authored {
        engine::Transform* platformTrans = nullptr;
        std::vector<engine::ParticleSystem*> confettiEffects;
    };

    explicit CharacterManager(Authored authored);

    // Shows the clone of that name (exact comparison) and hides every other.
    void SetCurrentSelectedCharacter(const std::string& charName);
    // The clone of that name; the first clone when no clone has it (null only without clones).
    CharacterInforController* GetCharacterInforController(const std::string& charName) const;
    // Restarts every confetti effect.
    void PlayConfettiEffects();

    const std::vector<CharacterInforController*>& ListCharacterInforController() const {
        return listCharacterInforController;
    }

    // Shows the character screen, clones the roster in order (one list entry each) and selects the
    // stored character, clamped to the roster.
    void Start() override;
    // Scrolls the floor.
    void Update() override;

private:
    const Authored authored_{};
    std::vector<CharacterInforController*> listCharacterInforController;
};

}  // namespace Tindrel
