#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RecordReader.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Tindrel {

// One burst of an effect as authored in assets/Tunables.json: what it looks like and how it flies.
// Colours are "#RRGGBB" with an alpha of their own and run from the first to the second over each
// particle's life; sizes run from the size to the size times its growth.
struct EffectLayer {
    using MaterialOf = const std::shared_ptr<engine::Material>& (*)();

    std::string name;
    MaterialOf material = nullptr;
    int count = 1;
    float speed = 0;
    float lifetime = 0.3f;
    float size = 1;
    float grow = 1;
    engine::Color from = engine::Color::White();
    engine::Color to = engine::Color::White();
    float gravity = 0;
    // Spread around the emitting direction in degrees: 180 flies all ways.
    float cone = 180;
    // Flies around +y rather than all ways (a child turned up; an effect's own root never turns).
    bool upward = false;
    // Seconds after the effect starts (smoke follows the flash).
    float delay = 0;

    void Read(engine::RecordReader& reader);
};

}  // namespace Tindrel
