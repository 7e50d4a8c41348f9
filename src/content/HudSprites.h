#pragma once

#include <memory>

namespace engine {
class Sprite;
}  // namespace engine

namespace Tindrel {

// The HUD's own pictures, painted once in code: the health bar's red-to-green fill and the icons of
// the statistics and the magnet. White where an image's colour should show, coloured where the
// picture carries its own colours.
class HudSprites {
public:
    HudSprites() = delete;

    // A rounded bar running from red on the left through yellow to green: cut from the right as
    // health drops, so what is left turns red.
    static std::shared_ptr<const engine::Sprite> HealthBar();
    // A shell standing on its base.
    static std::shared_ptr<const engine::Sprite> Damage();
    // A crosshair.
    static std::shared_ptr<const engine::Sprite> Range();
    // A target's rings and bull's-eye.
    static std::shared_ptr<const engine::Sprite> Accuracy();
    // A lightning bolt.
    static std::shared_ptr<const engine::Sprite> FireRate();
    // A red horseshoe magnet with white poles (carries its colours).
    static std::shared_ptr<const engine::Sprite> Magnet();
};

}  // namespace Tindrel
