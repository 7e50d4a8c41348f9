#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The one depth map the sun's shadows come from, and how it is fitted to the view.
class ShadowMap {
public:
    // 512 texels over the shadow distance: with the 2x2 filtered tap the edges look nearly as at 1024, and
    // on the software renderer the map's pass and its reads cost about a tenth of the frame less.
    static constexpr int kSize = 512;

    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool Create();
    // Binds the map as the target and clears it; EndPass after the casters are drawn.
    void BeginPass() const;
    void EndPass() const;
    unsigned depthTexture() const { return texture_; }

    // The light's view-projection covering a sphere of the given diameter in front of the camera, its
    // centre snapped to whole texels so shadows do not shimmer as the camera moves.
    static Matrix4 Fit(const Vector3& cameraPosition, const Vector3& cameraForward,
                       const Vector3& lightForward, float distance, int size = kSize);

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
