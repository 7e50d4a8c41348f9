#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiVertex.h"

namespace engine {

class Texture;

// The triangles of one canvas, batched by texture and clip. Kept between frames so that building
// it again does not allocate once the buffers have grown.
class UiMesh {
public:
    void Clear();
    void SetTexture(Texture* texture);
    void SetClip(bool clipped, const Rect& clip);

    uint32_t AddVertex(Vector2 position, Vector2 uv, const Color& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 position[4], const Vector2 uv[4], const Color& color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }

private:
    UiDrawCommand& Current();

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    Texture* texture_ = nullptr;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
