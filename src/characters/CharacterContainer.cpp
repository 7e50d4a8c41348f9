#include "src/characters/CharacterContainer.h"

#include "engine/prefs/SettingsStore.h"
#include "src/characters/CharacterServices.h"
#include "src/model/PlayerPrefsKeys.h"

namespace Tindrel {

int CharacterContainer::SelectedCharacterIndex() const {
    const engine::SettingsStore* store = CharacterServices::Store();
    return store ? store->GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, 0) : 0;
}

void CharacterContainer::SetSelectedCharacterIndex(int index) {
    if (engine::SettingsStore* store = CharacterServices::Store())
        store->SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, index);
}

}  // namespace Tindrel
