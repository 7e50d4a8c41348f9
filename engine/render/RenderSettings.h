#pragma once

#include "engine/math/Color.h"

namespace engine {

// Scene-wide lighting and fog. A scene builder sets them; they stay until changed.
class RenderSettings {
public:
    static const Color& ambientLight() { return ambient_; }
    static void SetAmbientLight(const Color& c) { ambient_ = c; }

    // Linear distance fog from the camera: none before start, all fog colour from end on.
    static bool fog() { return fog_; }
    static void SetFog(bool on) { fog_ = on; }
    static const Color& fogColor() { return fogColor_; }
    static void SetFogColor(const Color& c) { fogColor_ = c; }
    static float fogStartDistance() { return fogStart_; }
    static float fogEndDistance() { return fogEnd_; }
    static void SetFogDistances(float start, float end) {
        fogStart_ = start;
        fogEnd_ = end;
    }

    static void Reset() {
        ambient_ = Color(0.4f, 0.4f, 0.45f);
        fog_ = false;
        fogColor_ = Color(0.7f, 0.8f, 0.9f);
        fogStart_ = 60;
        fogEnd_ = 120;
    }

private:
    static inline Color ambient_{0.4f, 0.4f, 0.45f};
    static inline bool fog_ = false;
    static inline Color fogColor_{0.7f, 0.8f, 0.9f};
    static inline float fogStart_ = 60;
    static inline float fogEnd_ = 120;
};

}  // namespace engine
