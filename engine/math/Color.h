#pragma once

namespace engine {

// Four floats in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return Color(float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
                     float(rgb & 0xFF) / 255.f, alpha);
    }
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return Color(1, 1, 1, 1); }
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }
};

}  // namespace engine
