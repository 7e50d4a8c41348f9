#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "src/model/BoosterType.h"

namespace engine {
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Tindrel {

// How each booster kind shows itself, shared by the dropped booster and the amount floating over the
// tank: the colour and the icon of the HUD's matching statistic, and a world-space label with both.
class BoosterLook {
public:
    struct Label {
        // The label's canvas: it faces along +z to be read from the following camera.
        engine::Transform* canvas = nullptr;
        engine::Text* amount = nullptr;
    };

    BoosterLook() = delete;

    static engine::Color ColorOf(BoosterType boosterType);
    static std::shared_ptr<const engine::Sprite> IconOf(BoosterType boosterType);
    // A label "Label" under the parent, `height` above it: the kind's icon with the amount beside it.
    static Label AddLabel(engine::SceneObject& parent, BoosterType boosterType, float height);
};

}  // namespace Tindrel
