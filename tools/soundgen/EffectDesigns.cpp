#include "tools/soundgen/EffectDesigns.h"

#include <initializer_list>

namespace soundgen {

namespace {

// A rising run of notes, one every `step` seconds, each ringing for `ring`.
void Arpeggio(std::vector<Tone>& tones, Wave wave, std::initializer_list<int> midis, float start, float step,
              float ring, float amplitude) {
    float at = start;
    for (int midi : midis) {
        tones.push_back(Notes::Note(wave, Notes::Hz(midi), at, ring, amplitude));
        at += step;
    }
}

// A burst of noise over a falling thump: the base of every explosion.
void Blast(std::vector<Tone>& tones, float duration, float hissFrom, float thumpFrom, float amplitude) {
    tones.push_back(Notes::Hiss(hissFrom, hissFrom * 0.12f, 0, duration, amplitude));
    tones.push_back(Notes::Sweep(Wave::Sine, thumpFrom, thumpFrom * 0.3f, 0, duration * 0.8f, amplitude));
}

}  // namespace

std::vector<EffectDesigns::Design> EffectDesigns::All() {
    std::vector<Design> designs;
    const auto add = [&](std::string name, uint32_t seed, auto&& compose) {
        Design d{std::move(name), {}, seed};
        compose(d.tones);
        designs.push_back(std::move(d));
    };

    add("button", 1, [](std::vector<Tone>& t) {
        t.push_back(Notes::Sweep(Wave::Square, 700, 1050, 0, 0.07f, 0.25f));
        t.push_back(Notes::Note(Wave::Sine, 1400, 0, 0.06f, 0.2f));
    });
    add("tick", 2,
        [](std::vector<Tone>& t) { t.push_back(Notes::Note(Wave::Triangle, 1760, 0, 0.035f, 0.45f)); });
    add("collectCoinItem", 3, [](std::vector<Tone>& t) {
        t.push_back(Notes::Note(Wave::Square, Notes::Hz(83), 0, 0.07f, 0.22f));      // B5
        t.push_back(Notes::Note(Wave::Square, Notes::Hz(88), 0.06f, 0.22f, 0.22f));  // E6
        t.push_back(Notes::Note(Wave::Sine, Notes::Hz(100), 0.06f, 0.18f, 0.12f));
    });
    add("enableMagnetMode", 4, [](std::vector<Tone>& t) {
        t.push_back(Notes::Sweep(Wave::Triangle, 220, 880, 0, 0.4f, 0.45f));
        t.push_back(Notes::Sweep(Wave::Square, 110, 440, 0, 0.4f, 0.12f));
        Arpeggio(t, Wave::Sine, {76, 81}, 0.3f, 0.08f, 0.2f, 0.25f);
    });
    add("enableShieldMode", 5, [](std::vector<Tone>& t) {
        for (int midi : {72, 76, 79, 84})
            t.push_back(Notes::Pad(Wave::Triangle, Notes::Hz(midi), 0, 0.55f, 0.16f));
        t.push_back(Notes::Sweep(Wave::Sine, 1200, 2400, 0.05f, 0.45f, 0.12f));
    });
    add("shootBullet", 6, [](std::vector<Tone>& t) {
        t.push_back(Notes::Hiss(9000, 2500, 0, 0.09f, 0.45f));
        t.push_back(Notes::Sweep(Wave::Square, 520, 140, 0, 0.11f, 0.3f));
    });
    add("enemyTakeDamage", 7, [](std::vector<Tone>& t) {
        t.push_back(Notes::Sweep(Wave::Square, 340, 170, 0, 0.12f, 0.3f));
        t.push_back(Notes::Hiss(6000, 3000, 0, 0.05f, 0.3f));
    });
    add("enemyExploded", 8, [](std::vector<Tone>& t) { Blast(t, 0.55f, 3200, 150, 0.45f); });
    add("obstacleExploded", 9, [](std::vector<Tone>& t) {
        Blast(t, 0.45f, 2200, 110, 0.42f);
        t.push_back(Notes::Hiss(9000, 4000, 0.02f, 0.2f, 0.15f));  // debris
    });
    add("playerExploded", 10, [](std::vector<Tone>& t) {
        Blast(t, 0.9f, 2600, 95, 0.5f);
        t.push_back(Notes::Sweep(Wave::Saw, 300, 60, 0.05f, 0.6f, 0.15f));
    });
    add("collectBooster", 11, [](std::vector<Tone>& t) {
        Arpeggio(t, Wave::Triangle, {72, 76, 79, 84}, 0, 0.055f, 0.14f, 0.35f);
        t.push_back(Notes::Note(Wave::Sine, Notes::Hz(96), 0.22f, 0.2f, 0.12f));
    });
    add("levelCompleted", 12, [](std::vector<Tone>& t) {
        Arpeggio(t, Wave::Square, {67, 72, 76}, 0, 0.12f, 0.14f, 0.2f);
        for (int midi : {79, 84})
            t.push_back(Notes::Note(Wave::Square, Notes::Hz(midi), 0.36f, 0.55f, 0.17f));
        for (int midi : {48, 55})
            t.push_back(Notes::Pad(Wave::Triangle, Notes::Hz(midi), 0.36f, 0.55f, 0.2f));
    });
    add("levelFailed", 13, [](std::vector<Tone>& t) {
        const int line[] = {67, 66, 65};
        for (int i = 0; i < 3; ++i)
            t.push_back(
                Notes::Note(Wave::Triangle, Notes::Hz(line[i]), 0.18f * static_cast<float>(i), 0.2f, 0.35f));
        t.push_back(Notes::Sweep(Wave::Triangle, Notes::Hz(64), Notes::Hz(60), 0.54f, 0.42f, 0.35f));
        t.push_back(Notes::Pad(Wave::Sine, Notes::Hz(40), 0.54f, 0.42f, 0.25f));
    });
    add("rewarded", 14, [](std::vector<Tone>& t) {
        Arpeggio(t, Wave::Square, {81, 84, 88, 93, 96}, 0, 0.05f, 0.1f, 0.16f);
        Arpeggio(t, Wave::Sine, {88, 93, 100}, 0.25f, 0.07f, 0.18f, 0.14f);
    });
    add("unlock", 15, [](std::vector<Tone>& t) {
        t.push_back(Notes::Sweep(Wave::Saw, 180, 720, 0, 0.3f, 0.16f));
        for (int midi : {72, 79, 84, 88})
            t.push_back(Notes::Note(Wave::Triangle, Notes::Hz(midi), 0.28f, 0.4f, 0.16f));
        t.push_back(Notes::Hiss(14000, 9000, 0.28f, 0.25f, 0.06f));
    });
    return designs;
}

}  // namespace soundgen
