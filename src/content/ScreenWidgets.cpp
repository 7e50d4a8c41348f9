#include "src/content/ScreenWidgets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::UiFactory;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f};

// The base under a face: the face's colour, darker.
Color Shade(const Color& c) { return Color(c.r * 0.62f, c.g * 0.62f, c.b * 0.66f, c.a); }

}  // namespace

engine::Image* ScreenWidgets::Picture(engine::SceneObject& parent, const std::string& name,
                                      const Color& color, std::shared_ptr<const engine::Sprite> sprite,
                                      Vector2 anchor, Vector2 position, Vector2 size) {
    engine::Image* image = UiFactory::CreateImage(parent, name, color, std::move(sprite));
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    UiFactory::RectOf(*image)->Place(anchor, position, size, kCentre);
    return image;
}

engine::Text* ScreenWidgets::Label(engine::SceneObject& parent, const std::string& name,
                                   const std::string& text, float size, const Color& color,
                                   engine::TextAnchor alignment, bool bold, Vector2 anchor, Vector2 position,
                                   Vector2 boxSize, Vector2 pivot) {
    engine::Text* label = UiFactory::CreateText(parent, name, text, size, color, alignment, bold);
    UiFactory::RectOf(*label)->Place(anchor, position, boxSize, pivot);
    return label;
}

engine::Button* ScreenWidgets::RaisedButton(engine::SceneObject& parent, const std::string& name,
                                            const Color& color, Vector2 anchor, Vector2 position,
                                            Vector2 size, const std::string& label, float labelSize,
                                            std::shared_ptr<const engine::Sprite> icon) {
    const float radius = std::min(size.x, size.y) * 0.5f;
    engine::Button* button = UiFactory::CreateButton(parent, name, Shade(color), radius);
    UiFactory::RectOf(*button)->Place(anchor, position, size, kCentre);
    engine::SceneObject& b = button->sceneObject();
    // The base takes the pointers; the face, a little higher, shows the press.
    engine::Image* face = UiFactory::CreatePanel(b, "Face", color, radius);
    face->SetRaycastTarget(false);
    UiFactory::RectOf(*face)->Stretch(Vector2(0, kButtonDepth), Vector2(0));
    button->SetTargetGraphic(face);
    engine::SceneObject& f = face->sceneObject();
    engine::Image* shine = UiFactory::CreatePanel(f, "Shine", Color(1, 1, 1, 0.16f), radius * 0.8f);
    shine->SetRaycastTarget(false);
    UiFactory::RectOf(*shine)->Stretch(Vector2(radius * 0.35f, size.y * 0.5f), Vector2(radius * 0.35f, 6));

    const float iconSize = std::min(size.y - kButtonDepth, labelSize * 1.25f);
    if (!label.empty()) {
        engine::Text* text = UiFactory::CreateText(f, "Label", label, labelSize, UiPalette::kText,
                                                   engine::TextAnchor::MiddleCenter, true);
        text->SetWrap(false);
        text->SetOutline(Color(0, 0, 0, 0.25f), 2.f);
        if (icon) {
            // Icon and label side by side, centred together.
            constexpr float kGap = 14.f;
            const float textWidth = text->PreferredSize().x;
            const float iconX = -(textWidth + iconSize + kGap) * 0.5f + iconSize * 0.5f;
            Picture(f, "Icon", UiPalette::kText, std::move(icon), kCentre, Vector2(iconX, 0),
                    Vector2(iconSize));
            UiFactory::RectOf(*text)->Place(kCentre, Vector2(iconX + iconSize * 0.5f + kGap, 0),
                                            Vector2(textWidth + 8.f, size.y), Vector2(0, 0.5f));
        } else {
            UiFactory::RectOf(*text)->Stretch();
        }
    } else if (icon) {
        const float alone = (std::min(size.x, size.y) - kButtonDepth) * 0.56f;
        Picture(f, "Icon", UiPalette::kText, std::move(icon), kCentre, Vector2(0), Vector2(alone));
    }
    return button;
}

engine::Button* ScreenWidgets::RoundButton(engine::SceneObject& parent, const std::string& name,
                                           const Color& color, engine::Icon icon, Vector2 anchor,
                                           Vector2 position, float size, const std::string& caption) {
    engine::Button* button = RaisedButton(parent, name, color, anchor, position, Vector2(size), "", 44.f,
                                          engine::SpriteFactory::GetIcon(icon));
    if (!caption.empty()) {
        engine::Text* text = Label(button->sceneObject(), "Caption", caption, 28, UiPalette::kText,
                                   engine::TextAnchor::UpperCenter, true, Vector2(0.5f, 0), Vector2(0, -8),
                                   Vector2(size + 80, 40), Vector2(0.5f, 1));
        text->SetWrap(false);
        text->SetOutline(UiPalette::kOutline, 3.f);
    }
    return button;
}

engine::Text* ScreenWidgets::CoinPill(engine::SceneObject& parent, const std::string& name, Vector2 anchor,
                                      Vector2 position, Vector2 size, Vector2 pivot) {
    engine::Image* pill = UiFactory::CreatePanel(parent, name, UiPalette::kPanel, size.y * 0.5f);
    pill->SetRaycastTarget(false);
    UiFactory::RectOf(*pill)->Place(anchor, position, size, pivot);
    engine::SceneObject& p = pill->sceneObject();
    const float coin = size.y + 14.f;
    // The coin overlaps the pill's left end, as a badge.
    Picture(p, "CoinIcon", UiPalette::kCoin, engine::SpriteFactory::GetIcon(engine::Icon::Coin),
            Vector2(0, 0.5f), Vector2(size.y * 0.5f, 0), Vector2(coin));
    engine::Text* text =
        Label(p, name + "Text", "0", size.y * 0.5f, UiPalette::kText, engine::TextAnchor::MiddleRight, true,
              Vector2(1, 0.5f), Vector2(-size.y * 0.45f, 0), Vector2(size.x - coin - size.y * 0.3f, size.y),
              Vector2(1, 0.5f));
    text->SetWrap(false);
    return text;
}

engine::Text* ScreenWidgets::TextPill(engine::SceneObject& parent, const std::string& name,
                                      const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
                                      Vector2 pivot) {
    engine::Image* pill = UiFactory::CreatePanel(parent, name, UiPalette::kPanel, size.y * 0.5f);
    pill->SetRaycastTarget(false);
    UiFactory::RectOf(*pill)->Place(anchor, position, size, pivot);
    engine::Text* label = UiFactory::CreateText(pill->sceneObject(), name + "Text", text, size.y * 0.5f,
                                                UiPalette::kText, engine::TextAnchor::MiddleCenter, true);
    label->SetWrap(false);
    UiFactory::RectOf(*label)->Stretch(Vector2(size.y * 0.3f, 0), Vector2(size.y * 0.3f, 0));
    return label;
}

engine::Image* ScreenWidgets::EdgeShade(engine::SceneObject& parent, const std::string& name, bool top,
                                        float height, float alpha) {
    const Color dark = UiPalette::kPanelDeep.WithAlpha(alpha);
    const Color clear = UiPalette::kPanelDeep.WithAlpha(0.f);
    engine::Image* shade = UiFactory::CreateImage(
        parent, name, Color::White(),
        engine::SpriteFactory::VerticalGradient(top ? dark : clear, top ? clear : dark));
    shade->SetRaycastTarget(false);
    engine::RectTransform* rect = UiFactory::RectOf(*shade);
    rect->SetAnchors(Vector2(0, top ? 1.f : 0.f), Vector2(1, top ? 1.f : 0.f));
    rect->SetPivot(Vector2(0.5f, top ? 1.f : 0.f));
    rect->SetAnchoredPosition(Vector2(0));
    rect->SetSizeDelta(Vector2(0, height));
    return shade;
}

}  // namespace Tindrel
