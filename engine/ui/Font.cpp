#include "engine/ui/Font.h"

#ifndef __EMSCRIPTEN__
// Debian's libstb packs with stb_rect_pack, whose rectangle the glyph packer's steps take.
#include <stb/stb_rect_pack.h>
#endif
#include <stb/stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Texture.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

struct CodeRange {
    uint32_t first;
    int count;
};
// Latin-1 and the few symbols the screens use (dashes, bullet, ellipsis, arrows, star, check, cross).
constexpr CodeRange kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2022, 1}, {0x2026, 1},
                                 {0x2190, 4}, {0x2605, 1}, {0x2713, 1}, {0x2715, 1}};

constexpr const char* kFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                    "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

bool FileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

#ifndef __EMSCRIPTEN__
// Whether the font draws every code point the UI carries; a missing one makes stb_truetype copy its
// stand-in glyph across the whole set, which only the one-by-one packer does.
bool HasEveryGlyph(const stbtt_fontinfo& info) {
    for (const CodeRange& r : kRanges)
        for (int i = 0; i < r.count; ++i)
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(r.first) + i) == 0) return false;
    return true;
}

// What stbtt_PackFontRanges does, the same sheet and placements, with the glyphs rendered in groups side
// by side on the worker threads: rasterising them was most of the start-up's text cost.
bool PackSideBySide(stbtt_pack_context& pc, const stbtt_fontinfo& info, std::vector<stbtt_pack_range>& ranges,
                    int glyphs) {
    for (const stbtt_pack_range& r : ranges)
        for (int i = 0; i < r.num_chars; ++i) {
            stbtt_packedchar& c = r.chardata_for_range[i];
            c.x0 = c.y0 = c.x1 = c.y1 = 0;  // not packed, until rendered
        }
    std::vector<stbrp_rect> rects(static_cast<size_t>(glyphs));
    const int rectCount = stbtt_PackFontRangesGatherRects(&pc, &info, ranges.data(),
                                                          static_cast<int>(ranges.size()), rects.data());
    stbtt_PackFontRangesPackRects(&pc, rects.data(), rectCount);
    // Each group renders into its own glyphs' rectangles and fills in its own packed characters.
    struct Group {
        stbtt_pack_range range;
        size_t firstRect;
    };
    constexpr int kGroup = 8;
    std::vector<Group> groups;
    size_t firstRect = 0;
    for (const stbtt_pack_range& r : ranges) {
        for (int i = 0; i < r.num_chars; i += kGroup) {
            Group g{r, firstRect + static_cast<size_t>(i)};
            g.range.first_unicode_codepoint_in_range += i;
            g.range.num_chars = std::min(kGroup, r.num_chars - i);
            g.range.chardata_for_range += i;
            groups.push_back(g);
        }
        firstRect += static_cast<size_t>(r.num_chars);
    }
    std::atomic<bool> ok{true};
    WorkerPool::ForEach(static_cast<int>(groups.size()), [&](int i) {
        Group& g = groups[static_cast<size_t>(i)];
        stbtt_pack_context own = pc;  // the renderer sets the oversampling on its context
        if (!stbtt_PackFontRangesRenderIntoRects(&own, &info, &g.range, 1, rects.data() + g.firstRect))
            ok.store(false);
    });
    return ok.load();
}
#endif

}  // namespace

Font::~Font() = default;

int Font::glyphCount() {
    int n = 0;
    for (const CodeRange& r : kRanges) n += r.count;
    return n;
}

int Font::GlyphIndex(uint32_t codepoint) {
    int base = 0;
    for (const CodeRange& r : kRanges) {
        if (codepoint >= r.first && codepoint < r.first + static_cast<uint32_t>(r.count))
            return base + static_cast<int>(codepoint - r.first);
        base += r.count;
    }
    return '?' - 32;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // One read of the whole file: a character at a time is most of the start-up's font cost.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        font->data_.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(font->data_.data()), size);
        if (in.gcount() != size) font->data_.clear();
    }
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        if (error) *error = "not a TrueType font: " + path;
        return nullptr;
    }
    const float em = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &gap);
    font->ascent_ = float(ascent) * em;
    font->descent_ = float(-descent) * em;
    font->lineHeight_ = float(ascent - descent + gap) * em;
    font->advances_.reserve(static_cast<size_t>(glyphCount()));
    for (const CodeRange& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(font->info_.get(), static_cast<int>(r.first) + i, &advance, &bearing);
            font->advances_.push_back(float(advance) * em);
        }
    }
    return font;
}

std::string Font::FindDefault(bool bold) {
    for (const char* folder : kFolders) {
        std::string path = std::string(folder) + (bold ? kBold : kRegular);
        if (FileExists(path)) return path;
    }
    return {};
}

bool Font::CheckDefaults(std::string* error) {
    for (bool bold : {false, true}) {
        if (FindDefault(bold).empty()) {
            if (error)
                *error = std::string("font ") + (bold ? kBold : kRegular) + " not found in " + kFolders[0] +
                         " (install the Debian package fonts-dejavu-core)";
            return false;
        }
    }
    return true;
}

Font* Font::Default(bool bold) {
    struct Slot {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    static Slot slots[2];
    Slot& slot = slots[bold ? 1 : 0];
    if (!slot.tried) {
        slot.tried = true;
        const std::string path = FindDefault(bold);
        std::string error;
        if (!path.empty()) slot.font = Load(path, &error);
        if (!slot.font) {
            CheckDefaults(&error);
            Log::Say("%s; texts will not be drawn", error.c_str());
        }
    }
    return slot.font.get();
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    float w = 0;
    for (size_t pos = 0; pos < utf8.size();) w += Advance(GlyphIndex(Utf8::Next(utf8, pos)), size);
    return w;
}

const GlyphAtlas& Font::Atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = atlases_.find(pixelSize);
    if (it == atlases_.end()) it = atlases_.emplace(pixelSize, BuildAtlas(pixelSize)).first;
    return *it->second;
}

std::unique_ptr<GlyphAtlas> Font::BuildAtlas(int pixelSize) const {
    const int count = glyphCount();
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
    std::vector<stbtt_pack_range> ranges;
    int base = 0;
    for (const CodeRange& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(float(pixelSize));
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        pr.chardata_for_range = packed.data() + base;
        ranges.push_back(pr);
        base += r.count;
    }
    // The smallest power-of-two square (or double-wide) sheet that holds every glyph. Packing renders
    // as it goes, so sheets smaller than the glyphs' own area, which cannot hold them, are not tried.
    const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), float(pixelSize));
    size_t glyphArea = 0;
    for (const CodeRange& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(info_.get(), static_cast<int>(r.first) + i, scale, scale, &x0, &y0,
                                        &x1, &y1);
            // The packer keeps one pixel of padding right of and below every glyph.
            glyphArea += static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
        }
    }
    std::vector<unsigned char> alpha;
    int w = 128, h = 128;
    while (w < 4096 && static_cast<size_t>(w) * static_cast<size_t>(h) < glyphArea) {
        if (w == h)
            w *= 2;
        else
            h *= 2;
    }
#ifndef __EMSCRIPTEN__
    const bool everyGlyph = HasEveryGlyph(*info_);
#endif
    for (;;) {
        alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        bool ok = stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr) != 0;
        if (ok) {
            stbtt_PackSetOversampling(&pc, 1, 1);
#ifdef __EMSCRIPTEN__
            // One by one: there are no threads, and its stb packs its own way.
            ok = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size())) !=
                 0;
#else
            ok = everyGlyph ? PackSideBySide(pc, *info_, ranges, count)
                            : stbtt_PackFontRanges(&pc, data_.data(), 0, ranges.data(),
                                                   static_cast<int>(ranges.size())) != 0;
#endif
            stbtt_PackEnd(&pc);
        }
        if (ok || w >= 4096) break;
        if (w == h)
            w *= 2;
        else
            h *= 2;
    }

    std::vector<uint8_t> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    auto texture = std::make_shared<Texture>(w, h, std::move(rgba));

    std::vector<GlyphQuad> glyphs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const stbtt_packedchar& pc = packed[static_cast<size_t>(i)];
        GlyphQuad& g = glyphs[static_cast<size_t>(i)];
        g.visible = pc.x1 > pc.x0 && pc.y1 > pc.y0;
        g.min = Vector2(pc.xoff, -pc.yoff2);
        g.max = Vector2(pc.xoff2, -pc.yoff);
        // Texture rows run from the top: the glyph's bottom edge is the larger v.
        g.uv = Rect(Vector2(float(pc.x0) / float(w), float(pc.y1) / float(h)),
                    Vector2(float(pc.x1) / float(w), float(pc.y0) / float(h)));
    }
    return std::make_unique<GlyphAtlas>(pixelSize, std::move(texture), std::move(glyphs));
}

}  // namespace engine
