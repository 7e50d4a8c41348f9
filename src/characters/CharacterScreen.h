#pragma once

#include <string>

namespace Tindrel {

// The character screen, as the showroom fills it: one list entry per clone, then the selection. The
// view manager installs its character screen (CharacterServices::InstallScreen) when it builds it.
class CharacterScreen {
public:
    virtual void CreateCharacterItem(const std::string& charName) = 0;
    virtual void SetCurrentSelectedCharacter(const std::string& charName) = 0;

protected:
    ~CharacterScreen() = default;
};

}  // namespace Tindrel
