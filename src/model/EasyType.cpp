#include "src/model/EasyType.h"

#include <cmath>

namespace Tindrel {

namespace {

// The elastic curves compute the sine's argument and its factor in float but the sine, the product
// and the final sum in double, rounding only the result; animations were tuned against exactly that.
double Wave(float factor, float argument) {
    return static_cast<double>(factor) * std::sin(static_cast<double>(argument));
}

}  // namespace

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
    switch (lerpType) {
        case LerpType::Liner:
            return Liner(t);
        case LerpType::EaseInQuad:
            return EaseInQuad(t);
        case LerpType::EaseOutQuad:
            return EaseOutQuad(t);
        case LerpType::EaseInOutQuad:
            return EaseInOutQuad(t);
        case LerpType::EaseInCubic:
            return EaseInCubic(t);
        case LerpType::EaseOutCubic:
            return EaseOutCubic(t);
        case LerpType::EaseInOutCubic:
            return EaseInOutCubic(t);
        case LerpType::EaseInQuart:
            return EaseInQuart(t);
        case LerpType::EaseOutQuart:
            return EaseOutQuart(t);
        case LerpType::EaseInOutQuart:
            return EaseInOutQuart(t);
        case LerpType::EaseInQuint:
            return EaseInQuint(t);
        case LerpType::EaseOutQuint:
            return EaseOutQuint(t);
        case LerpType::EaseInOutQuint:
            return EaseInOutQuint(t);
        case LerpType::EaseInElastic:
            return EaseInElastic(t);
        case LerpType::EaseOutElastic:
            return EaseOutElastic(t);
        case LerpType::EaseInOutElastic:
            return EaseInOutElastic(t);
    }
    return t;
}

float EasyType::Liner(float t) { return t; }

float EasyType::EaseInQuad(float t) { return t * t; }

float EasyType::EaseOutQuad(float t) { return t * (2.f - t); }

float EasyType::EaseInOutQuad(float t) { return t < 0.5f ? 2.f * t * t : (4.f - 2.f * t) * t - 1.f; }

float EasyType::EaseInCubic(float t) { return t * t * t; }

float EasyType::EaseOutCubic(float t) {
    const float u = t - 1.f;
    return u * u * u + 1.f;
}

float EasyType::EaseInOutCubic(float t) {
    if (t < 0.5f) return 4.f * t * t * t;
    const float w = 2.f * t - 2.f;
    return (t - 1.f) * w * w + 1.f;
}

float EasyType::EaseInQuart(float t) { return t * t * t * t; }

float EasyType::EaseOutQuart(float t) {
    const float u = t - 1.f;
    return 1.f - u * u * u * u;
}

float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) return 8.f * t * t * t * t;
    const float u = t - 1.f;
    return 1.f - 8.f * u * u * u * u;
}

float EasyType::EaseInQuint(float t) { return t * t * t * t * t; }

float EasyType::EaseOutQuint(float t) {
    const float u = t - 1.f;
    return u * u * u * u * u + 1.f;
}

float EasyType::EaseInOutQuint(float t) {
    if (t < 0.5f) return 16.f * t * t * t * t * t;
    const float u = t - 1.f;
    return 16.f * u * u * u * u * u + 1.f;
}

float EasyType::EaseInElastic(float t) { return static_cast<float>(Wave(0.04f - 0.04f / t, 25.f * t) + 1.0); }

float EasyType::EaseOutElastic(float t) {
    const float u = t - 1.f;
    return static_cast<float>(Wave(0.04f * t / u, 25.f * u));
}

float EasyType::EaseInOutElastic(float t) {
    const float u = t - 0.5f;
    if (u < 0.f) return static_cast<float>(Wave(0.02f + 0.01f / u, 50.f * u));
    return static_cast<float>(Wave(0.02f - 0.01f / u, 50.f * u) + 1.0);
}

}  // namespace Tindrel
