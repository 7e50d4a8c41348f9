#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/GlyphQuad.h"

namespace engine {

class Texture;

// The glyphs of one font rasterised at one pixel size into a white texture whose alpha is the
// coverage, so a text's colour tints it.
class GlyphAtlas {
public:
    GlyphAtlas(int pixelSize, std::shared_ptr<Texture> texture, std::vector<GlyphQuad> glyphs)
        : pixelSize_(pixelSize), texture_(std::move(texture)), glyphs_(std::move(glyphs)) {}

    int pixelSize() const { return pixelSize_; }
    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    // By glyph index (see Font::GlyphIndex).
    const GlyphQuad& glyph(int index) const { return glyphs_[static_cast<size_t>(index)]; }

private:
    int pixelSize_;
    std::shared_ptr<Texture> texture_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
