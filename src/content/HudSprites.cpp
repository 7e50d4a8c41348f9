#include "src/content/HudSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "src/content/EffectShapes.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kIconPixels = 128;
constexpr int kBarWidth = 512;
constexpr int kBarHeight = 40;

// Health from empty to full.
constexpr Color kLow = Color::Hex(0xFF4B4B);
constexpr Color kMid = Color::Hex(0xFFD23F);
constexpr Color kHigh = Color::Hex(0x3CC46B);
// The magnet's body and its poles above kPoleTop.
constexpr Color kBody = Color::Hex(0xFF4B5C);
constexpr Color kPole = Color::Hex(0xF4F7FB);
constexpr float kPoleTop = 0.42f;

float Ring(Vector2 p, float radius, float halfThickness) {
    return std::abs(glm::length(p) - radius) - halfThickness;
}

Color Mix(const Color& a, const Color& b, float t) {
    return Color(engine::Mathf::Lerp(a.r, b.r, t), engine::Mathf::Lerp(a.g, b.g, t),
                 engine::Mathf::Lerp(a.b, b.b, t), engine::Mathf::Lerp(a.a, b.a, t));
}

}  // namespace

std::shared_ptr<const engine::Sprite> HudSprites::HealthBar() {
    static const auto sprite = [] {
        const float halfWidth = float(kBarWidth) / float(kBarHeight);
        return EffectShapes::AsSprite(EffectShapes::PaintWide(
            kBarWidth, kBarHeight,
            [halfWidth](Vector2 p) {
                return EffectShapes::Box(p, Vector2(0), Vector2(halfWidth - 1.f, 0.f)) - 0.98f;
            },
            [halfWidth](Vector2 p) {
                const float t = (p.x + halfWidth) / (2.f * halfWidth);
                Color c = t < 0.5f ? Mix(kLow, kMid, t * 2.f) : Mix(kMid, kHigh, t * 2.f - 1.f);
                // A lighter upper half, like a lit bevel.
                const float light = p.y > 0.1f ? 1.f : 0.86f;
                return Color(c.r * light, c.g * light, c.b * light, 1.f);
            }));
    }();
    return sprite;
}

std::shared_ptr<const engine::Sprite> HudSprites::Damage() {
    static const auto sprite = EffectShapes::PaintSprite(kIconPixels, [](Vector2 p) {
        const float casing = EffectShapes::Box(p, Vector2(0, -0.4f), Vector2(0.32f, 0.45f));
        // A pointed nose: the upper half of a tall ellipse.
        const Vector2 r(0.32f, 0.85f);
        const float ellipse = (glm::length((p - Vector2(0, 0.05f)) / r) - 1.f) * r.x;
        const float shell = std::min(casing, std::max(ellipse, 0.05f - p.y));
        // A groove above the base.
        return std::max(shell, -EffectShapes::Box(p, Vector2(0, -0.62f), Vector2(0.5f, 0.045f)));
    });
    return sprite;
}

std::shared_ptr<const engine::Sprite> HudSprites::Range() {
    static const auto sprite = EffectShapes::PaintSprite(kIconPixels, [](Vector2 p) {
        float d = Ring(p, 0.6f, 0.1f);
        d = std::min(d, EffectShapes::Box(p, Vector2(0, 0.74f), Vector2(0.07f, 0.24f)));
        d = std::min(d, EffectShapes::Box(p, Vector2(0, -0.74f), Vector2(0.07f, 0.24f)));
        d = std::min(d, EffectShapes::Box(p, Vector2(0.74f, 0), Vector2(0.24f, 0.07f)));
        d = std::min(d, EffectShapes::Box(p, Vector2(-0.74f, 0), Vector2(0.24f, 0.07f)));
        return std::min(d, EffectShapes::Circle(p, Vector2(0), 0.12f));
    });
    return sprite;
}

std::shared_ptr<const engine::Sprite> HudSprites::Accuracy() {
    static const auto sprite = EffectShapes::PaintSprite(kIconPixels, [](Vector2 p) {
        return std::min(
            {Ring(p, 0.82f, 0.1f), Ring(p, 0.48f, 0.1f), EffectShapes::Circle(p, Vector2(0), 0.18f)});
    });
    return sprite;
}

std::shared_ptr<const engine::Sprite> HudSprites::FireRate() {
    static const auto sprite = EffectShapes::PaintSprite(kIconPixels, [](Vector2 p) {
        const std::array<Vector2, 3> upper{Vector2(0.38f, 0.96f), Vector2(-0.5f, -0.1f),
                                           Vector2(0.16f, -0.1f)};
        const std::array<Vector2, 3> lower{Vector2(-0.16f, 0.12f), Vector2(0.5f, 0.12f),
                                           Vector2(-0.38f, -0.96f)};
        return std::min(EffectShapes::ConvexPolygon(p, upper), EffectShapes::ConvexPolygon(p, lower));
    });
    return sprite;
}

std::shared_ptr<const engine::Sprite> HudSprites::Magnet() {
    static const auto sprite = [] {
        return EffectShapes::AsSprite(EffectShapes::PaintWide(
            kIconPixels, kIconPixels,
            [](Vector2 p) {
                // The lower half of a thick ring, with a leg rising from each end.
                const float bend = std::max(Ring(p - Vector2(0, -0.05f), 0.55f, 0.22f), p.y + 0.05f);
                const float legs =
                    std::min(EffectShapes::Box(p, Vector2(-0.55f, 0.35f), Vector2(0.22f, 0.42f)),
                             EffectShapes::Box(p, Vector2(0.55f, 0.35f), Vector2(0.22f, 0.42f)));
                return std::min(bend, legs);
            },
            [](Vector2 p) {
                const Color c = p.y > kPoleTop ? kPole : kBody;
                const float light = p.x < 0 ? 1.f : 0.86f;
                return Color(c.r * light, c.g * light, c.b * light, 1.f);
            }));
    }();
    return sprite;
}

}  // namespace Tindrel
