#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class InputField;
class RectTransform;
class SceneObject;
class ScrollRect;

// Builders for the usual widgets, for authored screens: each makes a child object with a
// RectTransform (centred, 100 x 100 until placed) and the widget's parts, and returns the widget.
class UiFactory {
public:
    static Canvas* AddScreenCanvas(SceneObject& object, int sortingOrder = 0);
    static RectTransform* AddRect(SceneObject& object);
    static RectTransform* RectOf(const Component& c);

    static RectTransform* CreateRect(SceneObject& parent, const std::string& name);
    static Image* CreateImage(SceneObject& parent, const std::string& name, const Color& color,
                              std::shared_ptr<const Sprite> sprite = nullptr);
    // A sliced rounded rectangle.
    static Image* CreatePanel(SceneObject& parent, const std::string& name, const Color& color, float radius);
    static Text* CreateText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                            const Color& color, TextAnchor alignment = TextAnchor::MiddleCenter,
                            bool bold = false);
    // A rounded button; a label (child "Label") when the text is not empty.
    static Button* CreateButton(SceneObject& parent, const std::string& name, const Color& color,
                                float radius, const std::string& label = "", float labelSize = 44.f,
                                const Color& labelColor = Color::White());
    // A field with a text, a placeholder and a caret (children "Text", "Placeholder", "Text/Caret").
    static InputField* CreateInputField(SceneObject& parent, const std::string& name,
                                        const std::string& placeholder, float textSize,
                                        const Color& background, const Color& textColor);
    // A scroll view with a clipping "Viewport" and its "Content", anchored to the top for a vertical
    // list or to the left for a horizontal one.
    static ScrollRect* CreateScrollView(SceneObject& parent, const std::string& name, bool horizontal,
                                        bool vertical);
};

}  // namespace engine
