#pragma once

#include <memory>

#include "engine/render/RenderOverlay.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Texture;

// Draws every active canvas after the 3D scene: world-space canvases first, through the main
// camera and against the scene's depth, then the screen-space ones in sorting order. Registers
// itself with the renderer's overlays while it lives.
class UiRenderer : public RenderOverlay {
public:
    static constexpr int kLayer = 100;  // above the scene, below full-screen overlays such as ads

    UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer() override;

    int overlayLayer() const override { return kLayer; }
    void DrawOverlay(int width, int height) override;
    int drawCalls() const { return drawCalls_; }

private:
    bool EnsureGl();
    void DrawCanvas(const Canvas& canvas, int width, int height);

    ShaderProgram shader_;
    int mvpLocation_ = -1;
    int textureLocation_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, generation_ = 0;
    UiMesh mesh_;
    std::unique_ptr<Texture> white_;
    int drawCalls_ = 0;
};

}  // namespace engine
