#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "src/model/BannerAdType.h"
#include "src/model/BoosterType.h"
#include "src/model/BulletType.h"
#include "src/model/DayType.h"
#include "src/model/EnemyType.h"
#include "src/model/IngameState.h"
#include "src/model/InterstitialAdType.h"
#include "src/model/ItemType.h"
#include "src/model/LerpType.h"
#include "src/model/PlatformType.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/PlayerState.h"
#include "src/model/RewardedAdType.h"
#include "src/model/TowerLevel.h"
#include "src/model/ViewType.h"

namespace Tindrel {
namespace {

struct Binding {
    std::string_view name;
    std::string_view expectedName;
    int value;
    int expectedValue;
    bool parsesBack;
};

// The enumerator's own spelling is the expected name, so a table entry out of step with the
// enumeration shows up here.
#define BINDING(Enum, Value, number)                                          \
    Binding {                                                                 \
        ToString(Enum::Value), #Value, static_cast<int>(Enum::Value), number, \
            FromString<Enum>(#Value) == Enum::Value                           \
    }

TEST(GameVocabularyTest, EnumerationValuesAndNamesAreBinding) {
    const std::vector<Binding> bindings = {
        BINDING(IngameState, Ingame_Playing, 0),
        BINDING(IngameState, Ingame_Revive, 1),
        BINDING(IngameState, Ingame_GameOver, 2),
        BINDING(IngameState, Ingame_CompleteLevel, 3),
        BINDING(PlayerState, Player_Prepare, 0),
        BINDING(PlayerState, Player_Living, 1),
        BINDING(PlayerState, Player_Died, 2),
        BINDING(PlayerState, Player_CompletedLevel, 3),
        BINDING(PlatformType, FOREST, 0),
        BINDING(PlatformType, DESERT, 1),
        BINDING(PlatformType, CEMETERY, 2),
        BINDING(PlatformType, SNOWY, 3),
        BINDING(PlatformType, SPRING, 4),
        BINDING(BulletType, PLAYER_BULLET, 0),
        BINDING(BulletType, ENEMY_BULLET, 1),
        BINDING(BoosterType, DAMAGE_BOOSTER, 0),
        BINDING(BoosterType, HEALTH_BOOSTER, 1),
        BINDING(BoosterType, RANGE_BOOSTER, 2),
        BINDING(BoosterType, ACCURACY_BOOSTER, 3),
        BINDING(BoosterType, FIRERATE_BOOSTER, 4),
        BINDING(TowerLevel, LEVEL_1, 0),
        BINDING(TowerLevel, LEVEL_2, 1),
        BINDING(TowerLevel, LEVEL_3, 2),
        BINDING(TowerLevel, LEVEL_4, 3),
        BINDING(TowerLevel, LEVEL_5, 4),
        BINDING(TowerLevel, LEVEL_6, 5),
        BINDING(TowerLevel, LEVEL_7, 6),
        BINDING(TowerLevel, LEVEL_8, 7),
        BINDING(TowerLevel, LEVEL_9, 8),
        BINDING(TowerLevel, LEVEL_10, 9),
        BINDING(EnemyType, Enemy_0, 0),
        BINDING(EnemyType, Enemy_1, 1),
        BINDING(EnemyType, Enemy_2, 2),
        BINDING(EnemyType, Enemy_3, 3),
        BINDING(EnemyType, Enemy_4, 4),
        BINDING(EnemyType, Enemy_5, 5),
        BINDING(EnemyType, Enemy_6, 6),
        BINDING(EnemyType, Enemy_7, 7),
        BINDING(EnemyType, Enemy_8, 8),
        BINDING(EnemyType, Enemy_9, 9),
        BINDING(ItemType, COIN, 0),
        BINDING(ItemType, MAGNET, 1),
        BINDING(ItemType, SHIELD, 2),
        BINDING(DayType, DAY_1, 0),
        BINDING(DayType, DAY_2, 1),
        BINDING(DayType, DAY_3, 2),
        BINDING(DayType, DAY_4, 3),
        BINDING(DayType, DAY_5, 4),
        BINDING(DayType, DAY_6, 5),
        BINDING(DayType, DAY_7, 6),
        BINDING(DayType, DAY_8, 7),
        BINDING(DayType, DAY_9, 8),
        BINDING(BannerAdType, NONE, 0),
        BINDING(BannerAdType, AD_NETWORK, 1),
        BINDING(BannerAdType, OTHER_NETWORK, 2),
        BINDING(InterstitialAdType, OTHER_NETWORK, 0),
        BINDING(InterstitialAdType, AD_NETWORK, 1),
        BINDING(RewardedAdType, OTHER_NETWORK, 0),
        BINDING(RewardedAdType, AD_NETWORK, 1),
        BINDING(ViewType, HOME_VIEW, 0),
        BINDING(ViewType, LEADERBOARD_VIEW, 1),
        BINDING(ViewType, DAILY_REWARD_VIEW, 2),
        BINDING(ViewType, LOADING_VIEW, 3),
        BINDING(ViewType, INGAME_VIEW, 4),
        BINDING(ViewType, REVIVE_VIEW, 5),
        BINDING(ViewType, ENDGAME_VIEW, 6),
        BINDING(ViewType, CHARACTER_VIEW, 7),
        BINDING(LerpType, Liner, 0),
        BINDING(LerpType, EaseInQuad, 1),
        BINDING(LerpType, EaseOutQuad, 2),
        BINDING(LerpType, EaseInOutQuad, 3),
        BINDING(LerpType, EaseInCubic, 4),
        BINDING(LerpType, EaseOutCubic, 5),
        BINDING(LerpType, EaseInOutCubic, 6),
        BINDING(LerpType, EaseInQuart, 7),
        BINDING(LerpType, EaseOutQuart, 8),
        BINDING(LerpType, EaseInOutQuart, 9),
        BINDING(LerpType, EaseInQuint, 10),
        BINDING(LerpType, EaseOutQuint, 11),
        BINDING(LerpType, EaseInOutQuint, 12),
        BINDING(LerpType, EaseInElastic, 13),
        BINDING(LerpType, EaseOutElastic, 14),
        BINDING(LerpType, EaseInOutElastic, 15),
    };
    for (const Binding& b : bindings) {
        EXPECT_EQ(b.name, b.expectedName);
        EXPECT_EQ(b.value, b.expectedValue) << b.expectedName;
        EXPECT_TRUE(b.parsesBack) << b.expectedName;
    }
}

#undef BINDING

TEST(GameVocabularyTest, ValuesAndNamesOutsideAnEnumerationHaveNoCounterpart) {
    // One past the last value of each enumeration has no name.
    const std::vector<std::string_view> pastTheEnd = {
        ToString(static_cast<IngameState>(4)),
        ToString(static_cast<PlayerState>(4)),
        ToString(static_cast<PlatformType>(5)),
        ToString(static_cast<BulletType>(2)),
        ToString(static_cast<BoosterType>(5)),
        ToString(static_cast<TowerLevel>(10)),
        ToString(static_cast<EnemyType>(10)),
        ToString(static_cast<ItemType>(3)),
        ToString(static_cast<DayType>(9)),
        ToString(static_cast<BannerAdType>(3)),
        ToString(static_cast<InterstitialAdType>(2)),
        ToString(static_cast<RewardedAdType>(2)),
        ToString(static_cast<ViewType>(8)),
        ToString(static_cast<LerpType>(16)),
        ToString(static_cast<LerpType>(-1)),
    };
    for (std::string_view name : pastTheEnd) EXPECT_TRUE(name.empty()) << name;
    EXPECT_FALSE(FromString<PlatformType>("forest"));  // names are exact
    EXPECT_FALSE(FromString<TowerLevel>("LEVEL_0"));
    EXPECT_FALSE(FromString<DayType>(""));
}

TEST(GameVocabularyTest, StoredKeysAreTheSavedStrings) {
    const std::vector<std::pair<std::string, std::string>> keys = {
        {PlayerPrefsKeys::PPK_SAVED_LEVEL, "KORVEX_SAVED_LEVEL"},
        {PlayerPrefsKeys::PPK_SAVED_USER_NAME, "KORVEX_SAVED_USERNAME"},
        {PlayerPrefsKeys::PPK_TOTAL_COINS, "KORVEX_TOTAL_COINS"},
        {PlayerPrefsKeys::PPK_SOUND, "KORVEX_SOUND"},
        {PlayerPrefsKeys::PPK_MUSIC, "KORVEX_MUSIC"},
        {PlayerPrefsKeys::PPK_SELECTED_CHARACTER, "KORVEX_CURRENT_CHARACTER_INDEX"},
        {PlayerPrefsKeys::PPK_CHARACTER_LEVEL, "KORVEX_CHARACTER_LEVEL_"},
        {PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, "KORVEX_IS_CLAIMED_LAST_REWARD"},
        {PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, "KORVEX_SAVED_DAY_TIME_OF_LATEST_REWARD"},
        {PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX,
         "KORVEX_SAVED_DAILY_REWARD_CONFIGURATION_INDEX"},
        {PlayerPrefsKeys::PPK_TUTORIAL, "KORVEX_TUTORIAL"},
        {PlayerPrefsKeys::CharacterLevelKey("Thunder"), "KORVEX_CHARACTER_LEVEL_Thunder"},
    };
    for (const auto& [key, expected] : keys) EXPECT_EQ(key, expected);
}

}  // namespace
}  // namespace Tindrel
