#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Tindrel {

// The screens' colours and type sizes, shared by every view template so the screens match.
struct UiPalette {
    static constexpr engine::Color kPanel = engine::Color::Hex(0x1E2A44, 0.9f);
    static constexpr engine::Color kPanelDeep = engine::Color::Hex(0x121A2E);
    static constexpr engine::Color kBackgroundTop = engine::Color::Hex(0x2C4170);
    static constexpr engine::Color kBackgroundBottom = engine::Color::Hex(0x111829);
    static constexpr engine::Color kPrimary = engine::Color::Hex(0xFF8A2A);
    static constexpr engine::Color kPrimaryLight = engine::Color::Hex(0xFFB15C);
    static constexpr engine::Color kConfirm = engine::Color::Hex(0x3CC46B);
    static constexpr engine::Color kCoin = engine::Color::Hex(0xFFC93C);
    // Menu buttons that are neither the main action nor a confirmation, and alerts (markers).
    static constexpr engine::Color kSecondary = engine::Color::Hex(0x3D8BFF);
    static constexpr engine::Color kAlert = engine::Color::Hex(0xFF4B5C);
    static constexpr engine::Color kText = engine::Color::White();
    static constexpr engine::Color kTextSoft = engine::Color(1, 1, 1, 0.72f);
    static constexpr engine::Color kOutline = engine::Color(0.02f, 0.04f, 0.1f, 0.55f);

    // The smallest canvas every screen is laid out for (4:3). The screens' canvas expands from it, so a
    // 16:9 or wider window gets 1080 units of height and a taller one (4:3 down to portrait 9:16)
    // 1440 units of width, and every panel and button stays on the screen.
    static constexpr engine::Vector2 kLayoutSize{1440.f, 1080.f};

    static constexpr float kPanelRadius = 24.f;
    static constexpr float kMargin = 40.f;
    // The strip along the bottom edge that the advertising banner covers; bottom bars sit above it.
    // The banner is a fifteenth of the screen's shorter side: 72 units on a landscape canvas, 96 on
    // a portrait one.
    static constexpr float kBannerReserve = 100.f;
    static constexpr float kTitleSize = 96.f;
    static constexpr float kButtonSize = 44.f;
    static constexpr float kBodySize = 32.f;
};

}  // namespace Tindrel
