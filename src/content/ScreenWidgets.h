#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
}  // namespace engine

namespace Tindrel {

// The pieces the screens are built from, so every screen has the same buttons, pictures and labels.
// Positions are of the element's pivot from its anchor, in canvas units.
class ScreenWidgets {
public:
    // How far a button's face stands above its darker base.
    static constexpr float kButtonDepth = 8.f;

    ScreenWidgets() = delete;

    // A picture that lets pointers through, centred on its position, keeping its aspect.
    static engine::Image* Picture(engine::SceneObject& parent, const std::string& name,
                                  const engine::Color& color, std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    static engine::Text* Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                               float size, const engine::Color& color, engine::TextAnchor alignment,
                               bool bold, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 boxSize, engine::Vector2 pivot);
    // A raised rounded button: a darker base, the coloured "Face" on it with a soft shine, and an
    // optional icon and label on the face (the icon left of the label, or alone in the middle).
    static engine::Button* RaisedButton(engine::SceneObject& parent, const std::string& name,
                                        const engine::Color& color, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size,
                                        const std::string& label = "", float labelSize = 44.f,
                                        std::shared_ptr<const engine::Sprite> icon = nullptr);
    // A round raised button with an icon, and a caption under it when one is given.
    static engine::Button* RoundButton(engine::SceneObject& parent, const std::string& name,
                                       const engine::Color& color, engine::Icon icon, engine::Vector2 anchor,
                                       engine::Vector2 position, float size, const std::string& caption = "");
    // A dark pill with a coin and a number; answers the number's text.
    static engine::Text* CoinPill(engine::SceneObject& parent, const std::string& name,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Vector2 pivot);
    // A dark pill with a text in it; answers the text.
    static engine::Text* TextPill(engine::SceneObject& parent, const std::string& name,
                                  const std::string& text, engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size, engine::Vector2 pivot);
    // A full-width shade at the top or bottom of the screen, dark at the edge and clear inwards, so
    // bars and titles read over the 3D scene.
    static engine::Image* EdgeShade(engine::SceneObject& parent, const std::string& name, bool top,
                                    float height, float alpha);
};

}  // namespace Tindrel
