#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in DejaVu Sans (regular or bold) at a size in canvas units, aligned in its rectangle,
// wrapped at word boundaries when it is too wide (unless wrapping is off), and optionally outlined so
// it reads over the 3D scene.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view t) {
        if (t != text_) text_.assign(t);
    }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // An outline of the given width (canvas units) in the given colour; alpha 0 turns it off.
    const Color& outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(const Color& color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    Font* font() const;
    // Size of the laid-out text; a finite width wraps it as it would wrap in a rectangle that wide.
    Vector2 PreferredSize(float width = 1e30f) const;
    // The box the laid-out lines cover in a rectangle (their widths, from ascent to descent); empty
    // for an empty text.
    Rect LinesBounds(const Rect& rect) const;
    // Where the end of the text lies, relative to the rectangle's pivot (an input field's caret).
    Vector2 EndPosition(const Rect& rect) const;

    void Populate(UiMesh& mesh, const UiDrawContext& context) const override;
    // Texts hit by their rectangle too, but are usually labels that let pointers through.

private:
    struct Line {
        size_t begin = 0, end = 0, next = 0;
        float width = 0;
    };
    // The line that starts at begin, broken at a newline or, when wrapping, before the word that
    // would pass maxWidth.
    Line NextLine(const Font& font, size_t begin, float maxWidth) const;
    int CountLines(const Font& font, float maxWidth) const;
    // Calls emit(line, x, baseline) for every line laid out in rect.
    template <class Emit>
    void Layout(const Font& font, const Rect& rect, Emit&& emit) const;
    void EmitGlyphs(UiMesh& mesh, const UiDrawContext& context, const Rect& rect, Vector2 offset,
                    const Color& color) const;

    std::string text_;
    float fontSize_ = 32.f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.f;
    Color outlineColor_ = Color::Clear();
    float outlineWidth_ = 0.f;
};

}  // namespace engine
