#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Notes.h"

namespace soundgen {

// The recipe of one theme's music loop: key, tempo, chords and the feel of each part.
struct MusicTheme {
    std::string name;              // the platform theme, as the level records name its music
    int rootMidi = 60;             // the key's tonic, in the lead's octave
    std::array<int, 7> scale{};    // semitones above the tonic
    float bpm = 120;               // four beats a bar
    std::vector<int> progression;  // one chord per bar, as a scale degree (0 = the tonic's chord)
    Wave lead = Wave::Triangle;
    Wave bass = Wave::Triangle;
    Wave pad = Wave::Sine;
    // Per bar, in eighths: R root, F fifth, O octave, . rest.
    std::string bassLine = "R...R...";
    // Per bar, in sixteenths: K kick, S snare, h hat, . rest.
    std::string drums = "K...h...S...h...";
    float restChance = 0.25f;  // of an eighth in the lead
    float leadAmplitude = 0.16f;
    uint32_t seed = 1;  // the melody
};

// The five themes, each in its own key and tempo.
std::vector<MusicTheme> MusicThemes();

}  // namespace soundgen
