#pragma once

#include "src/model/LerpType.h"

namespace Tindrel {

// The easing curves, one per LerpType. Each maps a normalised time t (nominally 0..1, not clamped)
// to the eased progress. Pure and allocation-free, so animations may call them every frame.
class EasyType {
public:
    EasyType() = delete;

    // The curve of lerpType at t; a value outside the enumeration (and Liner) gives t unchanged.
    static float MatchedLerpType(LerpType lerpType, float t);

    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    // The elastic curves divide by t, t - 1 and t - 0.5: at exactly 0, 1 and 0.5 they are undefined.
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);
};

}  // namespace Tindrel
