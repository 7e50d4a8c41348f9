#pragma once

#include "engine/core/Template.h"
#include "src/world/ItemController.h"

namespace Tindrel {

// The coin lying on the track: a gold disc about 1 across, floating 0.6 above the ground on its child
// "Coin" (layer Item), spinning about the upright axis. Its box picks it up when it meets the tank.
class TrackCoinTemplate {
public:
    static constexpr float kFloatHeight = 0.6f;
    static constexpr float kRadius = 0.5f;

    TrackCoinTemplate() = delete;

    static engine::Template<ItemController> Make();
};

}  // namespace Tindrel
