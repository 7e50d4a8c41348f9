#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// An RGBA8 image in memory, uploaded to OpenGL on first use after a change. Row 0 is the top row and
// sits at texture coordinate v = 0, so a sprite drawn with v running down the quad shows upright.
// Works without a context: the pixels are plain memory; glHandle() answers 0 until there is one.
class Texture {
public:
    // Sizes below 1 become 1. Filled with the colour.
    Texture(int width, int height, Color fill = Color::White());
    // Takes the pixels (width * height * 4 bytes, rows from the top); a buffer of another size is cut or
    // padded with clear pixels.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, row by row from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Replaces every pixel; false (and nothing changed) when the size does not match.
    bool SetPixels(const uint8_t* rgba, size_t byteCount);
    // Replaces a rectangle (rows of w * 4 bytes from the top); false when it does not fit.
    bool SetRegion(int x, int y, int w, int h, const uint8_t* rgba);
    void SetPixel(int x, int y, Color c);
    // The four bytes SetPixel stores for a colour, for pixels painted into a buffer of one's own.
    static void Encode(Color c, uint8_t* rgba);
    Color GetPixel(int x, int y) const;

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);

    // The GL texture, uploaded now when the pixels changed since; 0 without a context.
    unsigned glHandle();

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    unsigned handle_ = 0;
    unsigned generation_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
