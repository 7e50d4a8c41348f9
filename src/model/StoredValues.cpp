#include "src/model/StoredValues.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"

namespace Tindrel {

int StoredValues::SavedLevel() { return Within(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1, 1, kLastLevel); }

int StoredValues::CharacterLevel(const std::string& key, int maxLevel) {
    return Within(key, 1, 1, std::max(maxLevel, 1));
}

int StoredValues::Coins(int initial) {
    return Within(PlayerPrefsKeys::PPK_TOTAL_COINS, initial, 0, std::numeric_limits<int>::max());
}

std::string StoredValues::Username() {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME) : std::string();
}

int StoredValues::Within(const std::string& key, int fallback, int lo, int hi) {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    const int stored = store ? store->GetInt(key, fallback) : fallback;
    if (lo <= stored && stored <= hi) return stored;
    const int used = std::clamp(stored, lo, hi);
    // Read every frame by some screens: one line per key, not one per frame.
    static std::set<std::string> reported;
    if (reported.find(key) != reported.end()) return used;
    reported.insert(key);
    engine::Log::Say("the stored %s is %d, outside %d to %d; the game uses %d", key.c_str(), stored, lo, hi,
                     used);
    return used;
}

}  // namespace Tindrel
