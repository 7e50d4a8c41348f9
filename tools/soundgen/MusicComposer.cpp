#include "tools/soundgen/MusicComposer.h"

#include <algorithm>
#include <cstdlib>

namespace soundgen {

namespace {

// The melody's own random source, so the loops come out the same on every machine.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(float p) { return static_cast<float>(Next() % 10000) < p * 10000; }

private:
    uint32_t state_;
};

// A scale degree (0 = tonic, 7 = the tonic an octave up, negative below) in MIDI.
int Pitch(const MusicTheme& theme, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return theme.rootMidi + 12 * octave + theme.scale[static_cast<size_t>(step)];
}

class Writer {
public:
    Writer(const MusicTheme& theme, std::vector<Tone>& tones)
        : theme_(theme), tones_(tones), beat_(60.f / theme.bpm), loop_(MusicComposer::LoopLength(theme)) {}

    void Add(Tone tone) {
        // Nothing rings past the loop's end.
        tone.duration = std::min(tone.duration, loop_ - tone.start);
        if (tone.duration > 0.01f) tones_.push_back(tone);
    }

    void Pad(int bar, int chord) {
        for (int third = 0; third < 3; ++third)
            Add(Notes::Pad(theme_.pad, Notes::Hz(Pitch(theme_, chord + 2 * third) - 12), BarStart(bar),
                           4 * beat_, 0.045f));
    }

    void Bass(int bar, int chord) {
        const float eighth = beat_ / 2;
        for (size_t i = 0; i < theme_.bassLine.size(); ++i) {
            const char c = theme_.bassLine[i];
            if (c == '.') continue;
            const int degree = chord + (c == 'F' ? 4 : c == 'O' ? 7 : 0);
            Add(Notes::Note(theme_.bass, Notes::Hz(Pitch(theme_, degree) - 24),
                            BarStart(bar) + static_cast<float>(i) * eighth, eighth * 0.9f, 0.22f));
        }
    }

    void Drums(int bar) {
        const float sixteenth = beat_ / 4;
        for (size_t i = 0; i < theme_.drums.size(); ++i) {
            const float at = BarStart(bar) + static_cast<float>(i) * sixteenth;
            switch (theme_.drums[i]) {
                case 'K':
                    Add(Notes::Sweep(Wave::Sine, 140, 45, at, 0.16f, 0.32f));
                    break;
                case 'S':
                    Add(Notes::Hiss(7000, 4000, at, 0.12f, 0.16f));
                    Add(Notes::Sweep(Wave::Triangle, 220, 170, at, 0.06f, 0.1f));
                    break;
                case 'h':
                    Add(Notes::Hiss(16000, 15000, at, 0.035f, 0.05f));
                    break;
                default:
                    break;
            }
        }
    }

    // Eighth notes walking the scale, landing on a chord tone on every beat; the last bar comes home
    // to the tonic so the loop closes.
    void Melody(Dice& dice) {
        const float eighth = beat_ / 2;
        int degree = 7;
        const int bars = static_cast<int>(theme_.progression.size());
        for (int bar = 0; bar < bars; ++bar) {
            const int chord = theme_.progression[static_cast<size_t>(bar)];
            for (int i = 0; i < 8;) {
                const bool last = bar == bars - 1 && i >= 4;
                if (last) {
                    Add(Notes::Note(theme_.lead, Notes::Hz(Pitch(theme_, 7)), BarStart(bar) + 4 * eighth,
                                    4 * eighth, theme_.leadAmplitude));
                    break;
                }
                if (i > 0 && dice.Chance(theme_.restChance)) {
                    ++i;
                    continue;
                }
                if (i % 2 == 0) {
                    degree = NearestChordTone(chord, degree);
                } else {
                    const int moves[] = {-2, -1, 1, 2};
                    degree = std::clamp(degree + moves[dice.Below(4)], 4, 12);
                }
                const int length = i < 7 && dice.Chance(0.3f) ? 2 : 1;
                Add(Notes::Note(theme_.lead, Notes::Hz(Pitch(theme_, degree)),
                                BarStart(bar) + static_cast<float>(i) * eighth,
                                eighth * static_cast<float>(length) * 0.92f, theme_.leadAmplitude));
                i += length;
            }
        }
    }

private:
    float BarStart(int bar) const { return static_cast<float>(bar) * 4 * beat_; }

    static int NearestChordTone(int chord, int degree) {
        int best = degree;
        int bestDistance = 99;
        for (int octave = 0; octave <= 2; ++octave)
            for (int third = 0; third < 3; ++third) {
                const int candidate = chord + 2 * third + 7 * octave - 7;
                if (candidate < 4 || candidate > 12) continue;
                const int distance = std::abs(candidate - degree);
                if (distance < bestDistance) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
        return best;
    }

    const MusicTheme& theme_;
    std::vector<Tone>& tones_;
    float beat_;
    float loop_;
};

}  // namespace

float MusicComposer::LoopLength(const MusicTheme& theme) {
    return static_cast<float>(theme.progression.size()) * 4 * 60.f / theme.bpm;
}

std::vector<Tone> MusicComposer::Compose(const MusicTheme& theme) {
    std::vector<Tone> tones;
    tones.push_back(Notes::Silence(LoopLength(theme)));
    Writer writer(theme, tones);
    Dice dice(theme.seed);
    for (int bar = 0; bar < static_cast<int>(theme.progression.size()); ++bar) {
        const int chord = theme.progression[static_cast<size_t>(bar)];
        writer.Pad(bar, chord);
        writer.Bass(bar, chord);
        writer.Drums(bar);
    }
    writer.Melody(dice);
    return tones;
}

}  // namespace soundgen
