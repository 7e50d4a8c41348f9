#pragma once

#include <string_view>

#include "engine/core/RecordReader.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace Tindrel {

// A particle system's settings as authored in a record. Each field may be left out and keeps what the
// look held before it was read: the engine's defaults, or the base it was made over. Colours are
// written [r, g, b, a], so a value reads back as exactly the float it was tuned to.
class ParticleLook {
public:
    // Generous ceilings: past them a number is a typing slip, not a tuning.
    static constexpr float kMaxSeconds = 60.f;
    static constexpr float kMaxAmount = 1000.f;
    static constexpr int kMaxParticles = 10000;

    ParticleLook() = default;
    explicit ParticleLook(engine::ParticleSystem::Settings base) : settings_(std::move(base)) {}

    // A burst the game fires itself: no loop, not started on waking, nothing emitted over time.
    static ParticleLook Fired();

    const engine::ParticleSystem::Settings& settings() const { return settings_; }

    void Read(engine::RecordReader& reader);

    // A number that may be left out (then `out` keeps what it holds) but must lie in [lo, hi] if given.
    template <class T>
    static void ReadOptionalBetween(engine::RecordReader& reader, std::string_view field, T& out, T lo,
                                    T hi) {
        if (reader.Has(field)) reader.ReadBetween(field, out, lo, hi);
    }

    // A colour field [r, g, b, a], each in [0, 1]; left as it is when absent and not required.
    static void ReadColor(engine::RecordReader& reader, std::string_view field, engine::Color& color,
                          bool required);

private:
    engine::ParticleSystem::Settings settings_;
};

}  // namespace Tindrel
