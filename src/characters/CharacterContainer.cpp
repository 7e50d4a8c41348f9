#include "src/characters/CharacterContainer.h"

#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"

namespace Tindrel {

int CharacterContainer::SelectedCharacterIndex() const {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, 0) : 0;
}

void CharacterContainer::SetSelectedCharacterIndex(int index) {
    if (engine::SettingsStore* store = engine::SettingsStore::Current())
        store->SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, index);
}

}  // namespace Tindrel
