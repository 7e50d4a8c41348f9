#pragma once

#include "engine/math/Vector.h"

namespace engine {
class SceneObject;
}

namespace Tindrel {

class NoticeController;

// The notice line a screen shows over itself (NoticeController): a dark pill with up to two lines of
// text, placed by its bottom centre, that shows the settings store's problem while there is one.
// Built last into a screen, so it is drawn over the rest; it never takes a pointer.
class NoticeTemplate {
public:
    static constexpr engine::Vector2 kSize{1000, 96};
    static constexpr float kTextSize = 30.f;

    NoticeTemplate() = delete;

    static NoticeController* Build(engine::SceneObject& parent, engine::Vector2 anchor,
                                   engine::Vector2 position);
};

}  // namespace Tindrel
