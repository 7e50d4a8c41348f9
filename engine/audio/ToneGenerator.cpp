#include "engine/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Envelope level at time t into a tone.
float Envelope(const ToneGenerator::Tone& tone, float t) {
    float level = tone.sustain;
    if (t < tone.attack)
        level = t / tone.attack;
    else if (t < tone.attack + tone.decay)
        level = 1 - (1 - tone.sustain) * (t - tone.attack) / tone.decay;
    const float left = tone.duration - t;
    if (left < tone.release) level *= std::max(left, 0.f) / tone.release;
    return level;
}

// A local generator, so synthesising never moves the game's random sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1;
    }

private:
    uint32_t state_;
};

void Render(const ToneGenerator::Tone& tone, int sampleRate, Noise& noise, std::vector<float>& mix) {
    const auto first = static_cast<size_t>(std::lround(std::max(tone.start, 0.f) * sampleRate));
    const auto count = static_cast<size_t>(std::lround(std::max(tone.duration, 0.f) * sampleRate));
    double phase = 0;
    float held = noise.Next();
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float hz = tone.startHz + (tone.endHz - tone.startHz) * (t / tone.duration);
        const auto p = static_cast<float>(phase);
        float v = 0;
        switch (tone.wave) {
            case ToneGenerator::Wave::Sine:
                v = std::sin(2 * std::numbers::pi_v<float> * p);
                break;
            case ToneGenerator::Wave::Square:
                v = p < 0.5f ? 1.f : -1.f;
                break;
            case ToneGenerator::Wave::Triangle:
                v = 1 - 4 * std::fabs(p - 0.5f);
                break;
            case ToneGenerator::Wave::Saw:
                v = 2 * p - 1;
                break;
            case ToneGenerator::Wave::Noise:
                v = held;
                break;
        }
        mix[first + i] += v * tone.amplitude * Envelope(tone, t);
        phase += std::max(hz, 0.f) / sampleRate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            held = noise.Next();
        }
    }
}

}  // namespace

std::shared_ptr<AudioClip> ToneGenerator::Make(std::string name, std::span<const Tone> tones, uint32_t seed,
                                               int sampleRate) {
    // A bad rate is reported by the clip factory.
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
        return AudioClip::FromSamples(std::move(name), {}, sampleRate, 1);
    float end = 0;
    for (const Tone& tone : tones) end = std::max(end, tone.start + tone.duration);
    std::vector<float> mix(static_cast<size_t>(std::lround(std::max(end, 0.f) * sampleRate)));
    Noise noise(seed);
    for (const Tone& tone : tones) Render(tone, sampleRate, noise, mix);
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.f, 1.f) * 32767));
    return AudioClip::FromSamples(std::move(name), std::move(samples), sampleRate, 1);
}

}  // namespace engine
