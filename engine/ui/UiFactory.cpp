#include "engine/ui/UiFactory.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"

namespace engine {

Canvas* UiFactory::AddScreenCanvas(SceneObject& object, int sortingOrder) {
    Canvas* canvas = object.AddComponent<Canvas>(CanvasRenderMode::ScreenSpace);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UiFactory::AddRect(SceneObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return r;
    return object.AddComponent<RectTransform>();
}

RectTransform* UiFactory::RectOf(const Component& c) { return c.sceneObject().GetComponent<RectTransform>(); }

RectTransform* UiFactory::CreateRect(SceneObject& parent, const std::string& name) {
    return AddRect(*parent.CreateChild(name));
}

Image* UiFactory::CreateImage(SceneObject& parent, const std::string& name, const Color& color,
                              std::shared_ptr<const Sprite> sprite) {
    SceneObject& o = CreateRect(parent, name)->sceneObject();
    Image* image = o.AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

Image* UiFactory::CreatePanel(SceneObject& parent, const std::string& name, const Color& color,
                              float radius) {
    Image* image = CreateImage(parent, name, color, SpriteFactory::RoundedRect(radius));
    image->SetType(ImageType::Sliced);
    return image;
}

Text* UiFactory::CreateText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                            const Color& color, TextAnchor alignment, bool bold) {
    SceneObject& o = CreateRect(parent, name)->sceneObject();
    Text* t = o.AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(alignment);
    t->SetBold(bold);
    t->SetRaycastTarget(false);  // labels let pointers through to what they label
    return t;
}

Button* UiFactory::CreateButton(SceneObject& parent, const std::string& name, const Color& color,
                                float radius, const std::string& label, float labelSize,
                                const Color& labelColor) {
    Image* background = CreatePanel(parent, name, color, radius);
    SceneObject& o = background->sceneObject();
    Button* button = o.AddComponent<Button>();
    button->SetTargetGraphic(background);
    button->SetPressedScale(0.95f);
    if (!label.empty()) {
        Text* text = CreateText(o, "Label", label, labelSize, labelColor, TextAnchor::MiddleCenter, true);
        RectOf(*text)->Stretch();
    }
    return button;
}

InputField* UiFactory::CreateInputField(SceneObject& parent, const std::string& name,
                                        const std::string& placeholder, float textSize,
                                        const Color& background, const Color& textColor) {
    Image* bg = CreatePanel(parent, name, background, 16.f);
    SceneObject& o = bg->sceneObject();
    InputField* field = o.AddComponent<InputField>();
    const float inset = textSize * 0.5f;
    Text* hint = CreateText(o, "Placeholder", placeholder, textSize, textColor.WithAlpha(textColor.a * 0.5f),
                            TextAnchor::MiddleLeft);
    RectOf(*hint)->Stretch(Vector2(inset, 0), Vector2(inset, 0));
    Text* text = CreateText(o, "Text", "", textSize, textColor, TextAnchor::MiddleLeft);
    text->SetWrap(false);
    RectOf(*text)->Stretch(Vector2(inset, 0), Vector2(inset, 0));
    Image* caret = CreateImage(text->sceneObject(), "Caret", textColor);
    caret->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaret(caret);
    return field;
}

ScrollRect* UiFactory::CreateScrollView(SceneObject& parent, const std::string& name, bool horizontal,
                                        bool vertical) {
    // A clear image catches the drags that start between the items.
    Image* catcher = CreateImage(parent, name, Color::Clear());
    SceneObject& o = catcher->sceneObject();
    ScrollRect* scroll = o.AddComponent<ScrollRect>();
    RectTransform* viewport = CreateRect(o, "Viewport");
    viewport->Stretch();
    viewport->sceneObject().AddComponent<RectMask>();
    RectTransform* content = CreateRect(viewport->sceneObject(), "Content");
    if (vertical) {
        content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetAnchoredPosition(Vector2(0));
        content->SetSizeDelta(Vector2(0, 100));
    } else {
        content->SetAnchors(Vector2(0, 0), Vector2(0, 1));
        content->SetPivot(Vector2(0, 0.5f));
        content->SetAnchoredPosition(Vector2(0));
        content->SetSizeDelta(Vector2(100, 0));
    }
    scroll->SetAxes(horizontal, vertical);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return scroll;
}

}  // namespace engine
