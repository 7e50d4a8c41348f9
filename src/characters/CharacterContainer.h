#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "src/characters/CharacterInforController.h"

namespace Tindrel {

// The roster, one of the hub's services: the characters' templates in roster order, and which of
// them the player has selected. A template's fields are read through its prototype, without a clone.
class CharacterContainer : public engine::Component {
public:
    using CharacterTemplate = engine::Template<CharacterInforController>;

    struct Authored {
        std::vector<CharacterTemplate> characterInforControllers;
    };

    explicit CharacterContainer(Authored authored) : authored_(std::move(authored)) {}

    const std::vector<CharacterTemplate>& CharacterInforControllers() const {
        return authored_.characterInforControllers;
    }

    // The stored roster index, 0 while nothing is stored. Not checked against the roster: only the
    // character screen writes it, with a roster position.
    int SelectedCharacterIndex() const;
    void SetSelectedCharacterIndex(int index);

private:
    const Authored authored_{};
};

}  // namespace Tindrel
