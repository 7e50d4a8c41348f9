#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tindrel {

// One entry of the character screen's list: the character's icon on a background that turns red
// while the entry is the one shown. Its click is bound to OnClick by the entry's template.
class CharacterItemController : public engine::Behaviour {
public:
    struct Authored {
        engine::Image* backgroundImage = nullptr;
        engine::Image* characterImage = nullptr;
    };

    static constexpr engine::Color kSelectedColor{1.f, 0.f, 0.f, 1.f};
    static constexpr engine::Color kDeselectedColor{1.f, 1.f, 1.f, 1.f};

    explicit CharacterItemController(const Authored& authored) : authored_(authored) {}

    const std::string& CharacterName() const { return characterName; }
    void SetCharacterName(const std::string& charName) { characterName = charName; }

    // Names the entry and shows the icon "CharacterIcons/<charName>" (nothing when there is none).
    void OnSetup(const std::string& charName);
    // The tick, then the character screen shows this entry's character.
    void OnClick();
    void OnSelect();
    void OnDeselect();

private:
    const Authored authored_{};
    std::string characterName;
};

}  // namespace Tindrel
