#include "src/content/EffectLayer.h"

#include <array>
#include <utility>

#include "src/content/CharacterDesign.h"
#include "src/content/EffectMaterials.h"
#include "src/content/ParticleLook.h"

namespace Tindrel {

namespace {

using engine::RecordReader;

constexpr std::array<std::pair<std::string_view, EffectLayer::MaterialOf>, 6> kShapes = {{
    {"Hexagon", &EffectMaterials::Hexagon},
    {"Burst", &EffectMaterials::Burst},
    {"Shard", &EffectMaterials::Shard},
    {"Diamond", &EffectMaterials::Diamond},
    {"Star", &EffectMaterials::Star},
    {"Ring", &EffectMaterials::Ring},
}};

EffectLayer::MaterialOf ReadShape(RecordReader& reader) {
    std::string shape = "Hexagon";
    reader.ReadOptional("shape", shape);
    for (const auto& [name, material] : kShapes)
        if (name == shape) return material;
    std::string known;
    for (const auto& entry : kShapes) known.append(known.empty() ? "" : ", ").append(entry.first);
    reader.Fail("shape", "\"" + shape + "\" is not one of " + known);
}

// "#RRGGBB" and, beside it, "<field>Alpha" in [0, 1]; both may be left out.
void ReadColorAndAlpha(RecordReader& reader, const std::string& field, engine::Color& color) {
    CharacterDesign::ReadColor(reader, field, color, false);
    const std::string alphaField = field + "Alpha";
    if (reader.Has(alphaField)) reader.ReadBetween(alphaField, color.a, 0.f, 1.f);
}

}  // namespace

void EffectLayer::Read(RecordReader& reader) {
    const auto between = [&reader](std::string_view field, auto& out, auto lo, auto hi) {
        ParticleLook::ReadOptionalBetween(reader, field, out, lo, hi);
    };
    reader.Read("name", name);
    if (name.empty()) reader.Fail("name", "is empty");
    material = ReadShape(reader);
    between("count", count, 1, ParticleLook::kMaxParticles);
    between("speed", speed, -ParticleLook::kMaxAmount, ParticleLook::kMaxAmount);
    between("lifetime", lifetime, 0.f, ParticleLook::kMaxSeconds);
    between("size", size, 0.f, ParticleLook::kMaxAmount);
    between("grow", grow, 0.f, ParticleLook::kMaxAmount);
    ReadColorAndAlpha(reader, "from", from);
    ReadColorAndAlpha(reader, "to", to);
    between("gravity", gravity, -ParticleLook::kMaxAmount, ParticleLook::kMaxAmount);
    between("cone", cone, 0.f, 180.f);
    reader.ReadOptional("upward", upward);
    between("delay", delay, 0.f, ParticleLook::kMaxSeconds);
}

}  // namespace Tindrel
