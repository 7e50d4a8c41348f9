#pragma once

#include "engine/audio/ToneGenerator.h"

namespace soundgen {

using Tone = engine::ToneGenerator::Tone;
using Wave = engine::ToneGenerator::Wave;

// Small constructors for tones, so the designs read as music rather than as field lists.
class Notes {
public:
    // Equal temperament, A4 (MIDI 69) = 440 Hz.
    static float Hz(int midi);
    // A plucked note: quick attack, decay to a held level, short release.
    static Tone Note(Wave wave, float hz, float start, float duration, float amplitude);
    // A tone gliding from one frequency to another, fading out over its whole length.
    static Tone Sweep(Wave wave, float fromHz, float toHz, float start, float duration, float amplitude);
    // Noise whose rate of change glides between two values (low rumbles, high hisses), fading out.
    static Tone Hiss(float fromRate, float toRate, float start, float duration, float amplitude);
    // A slow swell for held chords.
    static Tone Pad(Wave wave, float hz, float start, float duration, float amplitude);
    // Silence that pins a clip's length.
    static Tone Silence(float duration);
};

}  // namespace soundgen
