#pragma once

namespace engine {

// Something drawn over the 3D scene after it (the UI's screen-space canvases, the ad overlay).
// The renderer calls every registered overlay in order of layer, lowest first.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual int overlayLayer() const { return 0; }
    // Drawn with depth testing off into a framebuffer of the given pixel size.
    virtual void DrawOverlay(int width, int height) = 0;
};

}  // namespace engine
