#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace engine {
class Sprite;
}

namespace Tindrel {

// Paints a tank design's icon from its model, in software so it works headless and without a GL
// context: the body and the head on its roof seen from the front right and above, flat-lit, on a
// clear background with a soft dark outline. Made once per design when the roster is built.
class CharacterIconPainter {
public:
    static constexpr int kSize = 128;

    CharacterIconPainter() = delete;

    // `material` multiplies the vertex colours, as the renderer does.
    static std::shared_ptr<const engine::Sprite> Paint(const engine::Mesh& body, const engine::Mesh& head,
                                                       float headHeight, const engine::Color& material,
                                                       int size = kSize);
};

}  // namespace Tindrel
