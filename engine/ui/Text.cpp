#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

Font* Text::font() const { return Font::Default(bold_); }

Text::Line Text::NextLine(const Font& font, size_t begin, float maxWidth) const {
    Line line;
    line.begin = begin;
    float width = 0;
    size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    for (size_t pos = begin; pos < text_.size();) {
        const size_t start = pos;
        const uint32_t cp = Utf8::Next(text_, pos);
        if (cp == '\n') {
            line.end = start;
            line.next = pos;
            line.width = width;
            return line;
        }
        const float advance = font.Advance(Font::GlyphIndex(cp), fontSize_);
        if (wrap_ && start > begin && width + advance > maxWidth) {
            if (cp == ' ') {
                line.end = start;
                line.next = pos;
                line.width = width;
            } else if (lastSpace != std::string::npos) {
                line.end = lastSpace;
                line.next = lastSpace + 1;
                line.width = widthAtSpace;
            } else {
                line.end = line.next = start;  // one word wider than the rectangle: break inside it
                line.width = width;
            }
            return line;
        }
        if (cp == ' ') {
            lastSpace = start;
            widthAtSpace = width;
        }
        width += advance;
    }
    line.end = line.next = text_.size();
    line.width = width;
    return line;
}

int Text::CountLines(const Font& font, float maxWidth) const {
    // A line that stops before the end (a newline or a wrap) is followed by another.
    int n = 1;
    for (Line l = NextLine(font, 0, maxWidth); l.end < text_.size(); l = NextLine(font, l.next, maxWidth))
        ++n;
    return n;
}

template <class Emit>
void Text::Layout(const Font& font, const Rect& rect, Emit&& emit) const {
    const float maxWidth = std::max(rect.width(), 0.f);
    const int lines = CountLines(font, maxWidth);
    const float lineHeight = font.LineHeight(fontSize_) * lineSpacing_;
    const float ascent = font.Ascent(fontSize_);
    const float block = float(lines - 1) * lineHeight + ascent + font.Descent(fontSize_);
    float top = rect.max.y;
    if (Row(alignment_) == 1) top = rect.center().y + block * 0.5f;
    if (Row(alignment_) == 2) top = rect.min.y + block;
    float baseline = top - ascent;
    size_t begin = 0;
    for (int i = 0; i < lines; ++i) {
        const Line line = NextLine(font, begin, maxWidth);
        float x = rect.min.x;
        if (Column(alignment_) == 1) x = rect.center().x - line.width * 0.5f;
        if (Column(alignment_) == 2) x = rect.max.x - line.width;
        emit(line, x, baseline);
        baseline -= lineHeight;
        begin = line.next;
    }
}

Vector2 Text::PreferredSize(float width) const {
    const Font* f = font();
    if (!f) return Vector2(0);
    float widest = 0;
    int lines = 0;
    const Rect probe(Vector2(0), Vector2(width, 0));
    Layout(*f, probe, [&](const Line& line, float, float) {
        widest = std::max(widest, line.width);
        ++lines;
    });
    const float lineHeight = f->LineHeight(fontSize_) * lineSpacing_;
    return Vector2(widest, float(lines - 1) * lineHeight + f->Ascent(fontSize_) + f->Descent(fontSize_));
}

Rect Text::LinesBounds(const Rect& rect) const {
    const Font* f = font();
    if (!f || text_.empty()) return Rect(rect.center(), rect.center());
    const float ascent = f->Ascent(fontSize_);
    const float descent = f->Descent(fontSize_);
    Rect box(Vector2(1e30f), Vector2(-1e30f));
    Layout(*f, rect, [&](const Line& line, float x, float baseline) {
        box.min = glm::min(box.min, Vector2(x, baseline - descent));
        box.max = glm::max(box.max, Vector2(x + line.width, baseline + ascent));
    });
    return box;
}

Vector2 Text::EndPosition(const Rect& rect) const {
    const Font* f = font();
    if (!f) return rect.min;
    Vector2 end = rect.min;
    Layout(*f, rect,
           [&](const Line& line, float x, float baseline) { end = Vector2(x + line.width, baseline); });
    return end;
}

void Text::EmitGlyphs(UiMesh& mesh, const UiDrawContext& context, const Rect& rect, Vector2 offset,
                      const Color& color) const {
    Font* f = font();
    const int pixels = static_cast<int>(std::lround(fontSize_ * context.pixelsPerUnit));
    const GlyphAtlas& atlas = f->Atlas(pixels);
    const float k = fontSize_ / float(atlas.pixelSize());  // text units per atlas pixel
    const UiPlacement& placement = context.placement;
    // Glyphs drawn one atlas pixel per screen pixel snap to the pixel grid and stay sharp.
    const bool snap = context.screenSpace && placement.axisAligned() &&
                      std::fabs(placement.matrix[0][0] * k - 1.f) < 0.01f &&
                      std::fabs(placement.matrix[1][1] * k - 1.f) < 0.01f;
    mesh.SetTexture(atlas.texture());
    Layout(*f, rect, [&](const Line& line, float x, float baseline) {
        float pen = x + offset.x;
        for (size_t pos = line.begin; pos < line.end;) {
            const int index = Font::GlyphIndex(Utf8::Next(text_, pos));
            const GlyphQuad& g = atlas.glyph(index);
            if (g.visible) {
                const Vector2 lo(pen + g.min.x * k, baseline + offset.y + g.min.y * k);
                const Vector2 hi(pen + g.max.x * k, baseline + offset.y + g.max.y * k);
                Vector2 p[4] = {placement.ToRoot(lo), placement.ToRoot(Vector2(lo.x, hi.y)),
                                placement.ToRoot(hi), placement.ToRoot(Vector2(hi.x, lo.y))};
                if (snap) {
                    const Vector2 d = glm::round(p[0]) - p[0];
                    for (Vector2& c : p) c += d;
                }
                const Vector2 uv[4] = {g.uv.min, Vector2(g.uv.min.x, g.uv.max.y), g.uv.max,
                                       Vector2(g.uv.max.x, g.uv.min.y)};
                mesh.AddQuad(p, uv, color);
            }
            pen += f->Advance(index, fontSize_);
        }
    });
}

void Text::Populate(UiMesh& mesh, const UiDrawContext& context) const {
    if (text_.empty() || fontSize_ <= 0) return;
    const Color color = DrawnColor(context.alpha);
    if (color.a <= 0.f || !font()) return;
    const Rect& rect = context.placement.rect;
    if (outlineColor_.a > 0 && outlineWidth_ > 0) {
        // The outline fades with the text.
        Color outline = outlineColor_;
        outline.a *= color.a;
        constexpr float kDiagonal = 0.70710678f;
        const Vector2 dirs[8] = {{1, 0},
                                 {-1, 0},
                                 {0, 1},
                                 {0, -1},
                                 {kDiagonal, kDiagonal},
                                 {-kDiagonal, kDiagonal},
                                 {kDiagonal, -kDiagonal},
                                 {-kDiagonal, -kDiagonal}};
        for (const Vector2& d : dirs) EmitGlyphs(mesh, context, rect, d * outlineWidth_, outline);
    }
    EmitGlyphs(mesh, context, rect, Vector2(0), color);
}

}  // namespace engine
