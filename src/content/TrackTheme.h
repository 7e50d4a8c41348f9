#pragma once

#include <string>

#include "engine/math/Color.h"
#include "src/model/PlatformType.h"

namespace Tindrel {

// The palette of one theme: a few strong colours for the ground, the props and the sky, so the
// flat-shaded track reads at a glance.
struct TrackTheme {
    engine::Color ground;       // the platform's top
    engine::Color groundAlt;    // the other tone of its stripes, so motion reads
    engine::Color groundPatch;  // patches on the ground (moss, ripples, tiles, ice, blossom)
    engine::Color edge;         // the border under the walls and the slab's sides
    engine::Color wallMain;
    engine::Color wallAccent;
    engine::Color propMain;    // the obstacles' main colour
    engine::Color propAccent;  // their second colour
    engine::Color propDetail;  // small highlights
    engine::Color sky;         // the background and the fog
    engine::Color ambient;
    engine::Color sun;

    static const TrackTheme& Of(PlatformType platformType);
    // "Forest", "Desert" ...: how wall names and obstacle identifiers spell a theme.
    static std::string Word(PlatformType platformType);
};

}  // namespace Tindrel
