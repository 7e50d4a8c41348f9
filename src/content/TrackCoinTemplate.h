#pragma once

#include "engine/core/Template.h"
#include "src/world/ItemController.h"

namespace Tindrel {

// The coin lying on the track: a gold disc about 1 across, floating on its child "Coin" as every
// collectible does (see TrackItemTemplate).
class TrackCoinTemplate {
public:
    static constexpr float kRadius = 0.5f;

    TrackCoinTemplate() = delete;

    static engine::Template<ItemController> Make();
};

}  // namespace Tindrel
