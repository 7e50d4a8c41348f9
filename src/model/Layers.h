#pragma once

#include "engine/physics/LayerMask.h"

namespace Tindrel {

// The game's physics layers. Objects carry these numbers; queries take masks made of them. The
// first two are the engine's own.
class Layers {
public:
    Layers() = delete;

    static constexpr int Default = engine::LayerMask::DefaultLayer;
    static constexpr int IgnoreRaycast = engine::LayerMask::IgnoreRaycastLayer;
    static constexpr int Player = 8;
    static constexpr int Shield = 9;
    // Enemy tanks and towers.
    static constexpr int Enemy = 10;
    static constexpr int Obstacle = 11;
    static constexpr int Wall = 12;
    static constexpr int Finish = 13;
    static constexpr int Item = 14;
    static constexpr int Platform = 15;

    static constexpr engine::LayerMask Mask(int layer) { return engine::LayerMask::Of({layer}); }
};

}  // namespace Tindrel
