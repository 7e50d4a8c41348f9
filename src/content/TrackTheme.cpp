#include "src/content/TrackTheme.h"

#include <array>

namespace Tindrel {

namespace {

using engine::Color;

const std::array<TrackTheme, 5> kThemes{{
    // FOREST: fresh green ground, log fences and hedges, bushes, pines and mossy rocks, light blue sky.
    {Color::Hex(0x7CC95B), Color::Hex(0x72BF52), Color::Hex(0x5FA844), Color::Hex(0x5E4630),
     Color::Hex(0x9B6B43), Color::Hex(0x3F8F3A), Color::Hex(0x2F8F4E), Color::Hex(0x7A5230),
     Color::Hex(0x8E9A9B), Color::Hex(0xA9D8F5), Color(0.52f, 0.56f, 0.62f), Color(1.f, 0.95f, 0.85f)},
    // DESERT: warm sand, adobe walls, cacti and sandstone, pale warm yellow sky.
    {Color::Hex(0xE9C98A), Color::Hex(0xE2BF7C), Color::Hex(0xD6AE6A), Color::Hex(0xA97A45),
     Color::Hex(0xCF9A62), Color::Hex(0xB07A48), Color::Hex(0x4E9E4A), Color::Hex(0xC98B52),
     Color::Hex(0xF06A8A), Color::Hex(0xF6E7B8), Color(0.58f, 0.54f, 0.48f), Color(1.f, 0.93f, 0.8f)},
    // CEMETERY: dark slate with a purple tint, railings and stone walls, tombstones, dusk violet sky.
    {Color::Hex(0x5B5770), Color::Hex(0x545068), Color::Hex(0x4A4660), Color::Hex(0x34303F),
     Color::Hex(0x2E2B38), Color::Hex(0x8B8698), Color::Hex(0x9C98A8), Color::Hex(0x5A4636),
     Color::Hex(0xB8F28A), Color::Hex(0x6E5A8E), Color(0.46f, 0.42f, 0.56f), Color(0.95f, 0.86f, 1.f)},
    // SNOWY: blue-white ground, ice walls, snowmen, ice blocks and snowy pines, pale grey-blue sky.
    {Color::Hex(0xEAF3FA), Color::Hex(0xDFEBF5), Color::Hex(0xBFDDF2), Color::Hex(0x8FB3CF),
     Color::Hex(0xA8DCF2), Color::Hex(0xF5FBFF), Color::Hex(0xFFFFFF), Color::Hex(0x2F7A5A),
     Color::Hex(0xFF8A2A), Color::Hex(0xC9D6E3), Color(0.6f, 0.64f, 0.7f), Color(1.f, 0.98f, 0.95f)},
    // SPRING: bright light green with pink patches, flowered hedges, flower beds and blossom, cyan sky.
    {Color::Hex(0x9BE07A), Color::Hex(0x92D870), Color::Hex(0xF7A8C8), Color::Hex(0x6E9E4E),
     Color::Hex(0x4FAE4A), Color::Hex(0xFF7EB0), Color::Hex(0xFFB3D1), Color::Hex(0x8A5A3A),
     Color::Hex(0xFFE066), Color::Hex(0x8EE6F5), Color(0.56f, 0.6f, 0.62f), Color(1.f, 0.97f, 0.9f)},
}};

}  // namespace

const TrackTheme& TrackTheme::Of(PlatformType platformType) {
    const auto index = static_cast<size_t>(platformType);
    return kThemes[index < kThemes.size() ? index : 0];
}

std::string TrackTheme::Word(PlatformType theme) {
    switch (theme) {
        case PlatformType::FOREST:
            return "Forest";
        case PlatformType::DESERT:
            return "Desert";
        case PlatformType::CEMETERY:
            return "Cemetery";
        case PlatformType::SNOWY:
            return "Snowy";
        case PlatformType::SPRING:
            return "Spring";
    }
    return "Forest";
}

}  // namespace Tindrel
