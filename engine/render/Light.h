#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ActiveList.h"

namespace engine {

// The sun: a directional light shining along its object's +z, optionally casting shadows through
// one shadow map that covers shadowDistance in front of the camera.
class Light : public Component {
public:
    ~Light() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    bool shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }
    // 0: shadows invisible, 1: shadowed parts get ambient light only.
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    float shadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float d) { shadowDistance_ = d; }

    // The first active light; null when there is none.
    static Light* main() { return active_.items().empty() ? nullptr : active_.items().front(); }

protected:
    void OnActivityChanged(bool active) override;

private:
    static inline ActiveList<Light> active_;

    Color color_ = Color(1.f, 0.96f, 0.88f);
    float intensity_ = 1;
    bool shadows_ = true;
    float shadowStrength_ = 0.75f;
    float shadowDistance_ = 70;
};

}  // namespace engine
