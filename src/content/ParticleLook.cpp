#include "src/content/ParticleLook.h"

#include <string>
#include <vector>

namespace Tindrel {

namespace {

using engine::RecordReader;

// One entry of "bursts": when into the cycle, and how many particles at once.
struct BurstRecord {
    float time = 0;
    int count = 0;

    void Read(RecordReader& reader) {
        reader.ReadBetween("time", time, 0.f, ParticleLook::kMaxSeconds);
        reader.ReadBetween("count", count, 0, ParticleLook::kMaxParticles);
    }
};

}  // namespace

ParticleLook ParticleLook::Fired() {
    engine::ParticleSystem::Settings s;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    return ParticleLook(std::move(s));
}

void ParticleLook::ReadColor(RecordReader& reader, std::string_view field, engine::Color& color,
                             bool required) {
    std::vector<float> channels;
    if (required)
        reader.Read(field, channels);
    else if (!reader.ReadOptional(field, channels))
        return;
    if (channels.size() != 4) reader.Fail(field, "expected [r, g, b, a]");
    for (size_t i = 0; i < channels.size(); ++i)
        if (!(channels[i] >= 0.f && channels[i] <= 1.f))
            reader.Fail(std::string(field) + "[" + std::to_string(i) + "]", "must lie between 0 and 1");
    color = engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

void ParticleLook::Read(RecordReader& reader) {
    engine::ParticleSystem::Settings& s = settings_;
    ReadOptionalBetween(reader, "duration", s.duration, 0.f, kMaxSeconds);
    reader.ReadOptional("looping", s.looping);
    reader.ReadOptional("playOnAwake", s.playOnAwake);
    ReadOptionalBetween(reader, "startLifetime", s.startLifetime, 0.f, kMaxSeconds);
    ReadOptionalBetween(reader, "startSpeed", s.startSpeed, -kMaxAmount, kMaxAmount);
    ReadOptionalBetween(reader, "startSize", s.startSize, 0.f, kMaxAmount);
    ReadColor(reader, "startColor", s.startColor, false);
    ReadOptionalBetween(reader, "gravityModifier", s.gravityModifier, -kMaxAmount, kMaxAmount);
    ReadOptionalBetween(reader, "rateOverTime", s.rateOverTime, 0.f, kMaxAmount);
    std::vector<BurstRecord> bursts;
    if (reader.ReadOptional("bursts", bursts)) {
        s.bursts.clear();
        for (const BurstRecord& burst : bursts) s.bursts.push_back({burst.time, burst.count});
    }
    ReadOptionalBetween(reader, "coneAngle", s.coneAngle, 0.f, 180.f);
    ReadOptionalBetween(reader, "sizeAtStart", s.sizeAtStart, 0.f, kMaxAmount);
    ReadOptionalBetween(reader, "sizeAtEnd", s.sizeAtEnd, 0.f, kMaxAmount);
    ReadColor(reader, "colorAtStart", s.colorAtStart, false);
    ReadColor(reader, "colorAtEnd", s.colorAtEnd, false);
    ReadOptionalBetween(reader, "maxParticles", s.maxParticles, 1, kMaxParticles);
    // A burst larger than the buffer would be cut short without a word.
    for (size_t i = 0; i < s.bursts.size(); ++i)
        if (s.bursts[i].count > s.maxParticles)
            reader.Fail("bursts[" + std::to_string(i) + "].count",
                        "is more than maxParticles (" + std::to_string(s.maxParticles) + ")");
}

}  // namespace Tindrel
