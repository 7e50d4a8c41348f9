#pragma once

namespace engine {

class Canvas;
class UiMesh;

// Builds the triangles of one canvas, in drawing order, batched by texture and clip. Runs without a
// GL context, so what a canvas would draw can be checked headless.
class CanvasBatcher {
public:
    static void Build(const Canvas& canvas, UiMesh& mesh);
};

}  // namespace engine
