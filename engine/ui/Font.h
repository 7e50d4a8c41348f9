#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace engine {

// A TrueType font read with stb_truetype: metrics for layout at any size (in the units of the text,
// the size being the em), and glyph atlases rasterised once per pixel size. The UI's fonts are DejaVu
// Sans and DejaVu Sans Bold, found by path; without them texts draw nothing and say why once.
class Font {
public:
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 128;  // larger texts scale this raster up

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Null, with the reason in error, when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    // The game's fonts, loaded on first use; null when the file cannot be found.
    static Font* Default(bool bold);
    // Looks for both default fonts (at start-up); false with a message naming the package to install.
    static bool CheckDefaults(std::string* error);
    // Where a default font was found, or empty.
    static std::string FindDefault(bool bold);

    // The glyph slot of a code point; code points the UI does not carry show as '?'.
    static int GlyphIndex(uint32_t codepoint);
    static int glyphCount();

    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }
    float LineHeight(float size) const { return lineHeight_ * size; }
    float Advance(int glyphIndex, float size) const {
        return advances_[static_cast<size_t>(glyphIndex)] * size;
    }
    // Width of a run of UTF-8 text on one line.
    float MeasureWidth(std::string_view utf8, float size) const;

    // The atlas for a raster size in pixels, clamped to the supported range; built on first use.
    const GlyphAtlas& Atlas(int pixelSize);

private:
    Font() = default;
    std::unique_ptr<GlyphAtlas> BuildAtlas(int pixelSize) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    // Per em: metrics and advances, so layout never touches the font file.
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::vector<float> advances_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine
