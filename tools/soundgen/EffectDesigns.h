#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Notes.h"

namespace soundgen {

// The game's fifteen effect clips, each named as the sound manager's field that plays it.
// Short and bright, all under a second.
class EffectDesigns {
public:
    struct Design {
        std::string name;
        std::vector<Tone> tones;
        uint32_t seed = 1;  // drives the noise
    };

    static std::vector<Design> All();
};

}  // namespace soundgen
