#pragma once

#include <memory>

namespace engine {
class Material;
}  // namespace engine

namespace Tindrel {

// The particles' shapes: unlit, alpha-blended materials over flat faceted textures, so the effects
// match the low-poly world instead of looking like soft blobs. Each is made once and shared by every
// clone of every effect.
class EffectMaterials {
public:
    EffectMaterials() = delete;

    // A hexagon with a bright core: fire, smoke puffs, shield cells.
    static const std::shared_ptr<engine::Material>& Hexagon();
    // A spiky star: the flash of an explosion.
    static const std::shared_ptr<engine::Material>& Burst();
    // A sharp triangle: debris.
    static const std::shared_ptr<engine::Material>& Shard();
    // A four-faceted diamond: sparks.
    static const std::shared_ptr<engine::Material>& Diamond();
    // A four-pointed glint: coin sparkle, glints.
    static const std::shared_ptr<engine::Material>& Star();
    // A thin hexagonal ring: pick-up and shock waves.
    static const std::shared_ptr<engine::Material>& Ring();
};

}  // namespace Tindrel
