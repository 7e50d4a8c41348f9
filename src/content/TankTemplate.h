#pragma once

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/combat/PlayerController.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace Tindrel {

// The player's tank "Player" (tag "Player", layer Player, with its hull collider): a "Body" with the
// "Head" on its roof and the "Muzzle" flash at the barrel's end, and the "Shield" bubble (layer
// Shield, tag "Shield", hidden until a shield runs) and the crosshair on the head. The meshes are the
// selected character's, set on the tank's first frame; until then (and with no roster) it wears a plain
// design.
class TankTemplate {
public:
    static constexpr float kShieldRadius = 1.8f;
    static constexpr const char* kShieldTag = "Shield";
    // The hull's collider: what bullets, items and rams meet.
    static constexpr engine::Vector3 kHullSize{1.6f, 0.9f, 2.2f};

    TankTemplate() = delete;

    // Builds the fallback meshes once; keep the template.
    static engine::Template<PlayerController> Make();
    // The "Muzzle" child of a head at its barrel's end, with the flash the tank plays on each shot
    // (the home screen's showcase tank fires the same one).
    static engine::ParticleSystem* AddMuzzleFlash(engine::SceneObject& head);
};

}  // namespace Tindrel
