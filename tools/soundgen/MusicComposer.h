#pragma once

#include <vector>

#include "tools/soundgen/MusicTheme.h"

namespace soundgen {

// Turns a theme into the tones of one seamless loop: a held chord, a bass line, a seeded melody and
// drums, every note ending inside the loop so the wrap does not click.
class MusicComposer {
public:
    static float LoopLength(const MusicTheme& theme);
    static std::vector<Tone> Compose(const MusicTheme& theme);
};

}  // namespace soundgen
