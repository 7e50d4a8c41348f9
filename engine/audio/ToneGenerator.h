#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip;

// A small synthesiser for the game's effects: each tone is one waveform with a frequency slide and an
// attack-decay-sustain-release envelope; tones placed at different times make chords, arpeggios and
// layered explosions. A tool writes the results to WAV files.
class ToneGenerator {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Tone {
        Wave wave = Wave::Sine;
        // The frequency slides linearly from start to end over the tone. For noise it is the rate at
        // which a new random level is drawn, so a low value rumbles and a high one hisses.
        float startHz = 440;
        float endHz = 440;
        float start = 0;  // seconds into the clip
        float duration = 0.2f;
        float amplitude = 0.5f;  // of full scale
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.6f;   // level held after the decay, relative to the peak
        float release = 0.08f;  // the last seconds of the tone, fading to silence
    };

    static constexpr int kSampleRate = 44100;

    // One mono clip with every tone mixed in and the sum clipped to full scale. The seed drives the
    // noise, so the same call makes the same clip on every run. Null, with a message, for no sound.
    static std::shared_ptr<AudioClip> Make(std::string name, std::span<const Tone> tones, uint32_t seed = 1,
                                           int sampleRate = kSampleRate);
};

}  // namespace engine
