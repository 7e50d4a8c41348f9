#pragma once

#include <string>
#include <string_view>

namespace Tindrel {

// Every key the game keeps in the settings store. With the unlock flag of each character (stored
// under its bare characterName) this is the whole saved state. The strings are what old saves hold.
class PlayerPrefsKeys {
public:
    PlayerPrefsKeys() = delete;

    // std::string rather than a literal so that a store read builds no temporary string.
    static inline const std::string PPK_SAVED_LEVEL = "KORVEX_SAVED_LEVEL";
    static inline const std::string PPK_SAVED_USER_NAME = "KORVEX_SAVED_USERNAME";
    static inline const std::string PPK_TOTAL_COINS = "KORVEX_TOTAL_COINS";
    static inline const std::string PPK_SOUND = "KORVEX_SOUND";
    static inline const std::string PPK_MUSIC = "KORVEX_MUSIC";
    static inline const std::string PPK_SELECTED_CHARACTER = "KORVEX_CURRENT_CHARACTER_INDEX";
    // Prefix only: the key of one character is this followed by its characterName.
    static inline const std::string PPK_CHARACTER_LEVEL = "KORVEX_CHARACTER_LEVEL_";
    static inline const std::string PPK_IS_CLAIMED_LAST_REWARD = "KORVEX_IS_CLAIMED_LAST_REWARD";
    static inline const std::string PPK_SAVED_DAY_TIME_OF_LATEST_REWARD =
        "KORVEX_SAVED_DAY_TIME_OF_LATEST_REWARD";
    static inline const std::string PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX =
        "KORVEX_SAVED_DAILY_REWARD_CONFIGURATION_INDEX";
    static inline const std::string PPK_TUTORIAL = "KORVEX_TUTORIAL";

    // The level key of one character: "KORVEX_CHARACTER_LEVEL_" + characterName.
    static std::string CharacterLevelKey(std::string_view characterName) {
        return PPK_CHARACTER_LEVEL + std::string(characterName);
    }
};

}  // namespace Tindrel
