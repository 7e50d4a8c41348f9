#include "tools/soundgen/Notes.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

float Notes::Hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

Tone Notes::Note(Wave wave, float hz, float start, float duration, float amplitude) {
    Tone t;
    t.wave = wave;
    t.startHz = t.endHz = hz;
    t.start = start;
    t.duration = duration;
    t.amplitude = amplitude;
    t.attack = 0.005f;
    t.decay = std::min(0.08f, duration * 0.4f);
    t.sustain = 0.55f;
    t.release = std::min(0.05f, duration * 0.3f);
    return t;
}

Tone Notes::Sweep(Wave wave, float fromHz, float toHz, float start, float duration, float amplitude) {
    Tone t = Note(wave, fromHz, start, duration, amplitude);
    t.endHz = toHz;
    t.attack = 0.003f;
    t.decay = duration * 0.5f;
    t.sustain = 0.35f;
    t.release = duration * 0.45f;
    return t;
}

Tone Notes::Hiss(float fromRate, float toRate, float start, float duration, float amplitude) {
    return Sweep(Wave::Noise, fromRate, toRate, start, duration, amplitude);
}

Tone Notes::Pad(Wave wave, float hz, float start, float duration, float amplitude) {
    Tone t = Note(wave, hz, start, duration, amplitude);
    t.attack = std::min(0.25f, duration * 0.25f);
    t.decay = 0.1f;
    t.sustain = 0.8f;
    t.release = std::min(0.3f, duration * 0.25f);
    return t;
}

Tone Notes::Silence(float duration) {
    Tone t;
    t.duration = duration;
    t.amplitude = 0;
    return t;
}

}  // namespace soundgen
