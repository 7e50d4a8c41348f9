#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "src/world/BoosterController.h"

namespace Tindrel {

// A dropped booster: a glowing crystal in its kind's colour hovering over a small base, with its
// label (the kind's icon and the amount) floating above. Nothing on it collides: it looks for the
// tank itself.
class BoosterTemplate {
public:
    static constexpr float kCrystalHeight = 0.9f;
    static constexpr float kLabelHeight = 2.1f;

    BoosterTemplate() = delete;

    static engine::Template<BoosterController> Make(BoosterType boosterType);
    // One per booster type, in the order of the type's values.
    static std::vector<engine::Template<BoosterController>> MakeAll();
};

}  // namespace Tindrel
