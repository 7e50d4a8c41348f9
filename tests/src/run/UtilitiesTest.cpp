#include "src/model/Utilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"

namespace Tindrel {
namespace {

TEST(UtilitiesTest, SecondsToTimeFormat) {
    struct Case {
        double seconds;
        std::string text;
    };
    const std::vector<Case> cases = {
        {3725, "1:2:5"},
        {0, "0:0:0"},
        {86400, "24:0:0"},
        {59, "0:0:59"},
        {60, "0:1:0"},
        // Only the seconds field sees the fraction, rounded half to even.
        {3725.5, "1:2:6"},
        {3724.5, "1:2:4"},
        {61.4, "0:1:1"},
        // 119.7: the whole part gives 1 minute, the real remainder rounds up to 60.
        {119.7, "0:1:60"},
        {-5, "0:0:-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utilities::SecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(UtilitiesTest, CalculateRateOfFire) {
    EXPECT_EQ(Utilities::CalculateRateOfFire(120), 0.5f);
    EXPECT_EQ(Utilities::CalculateRateOfFire(30), 2.f);
    EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(165), 60.f / 165.f);
    const float never = Utilities::CalculateRateOfFire(0);
    EXPECT_TRUE(std::isinf(never) && never > 0);
}

TEST(UtilitiesTest, IsShowTutorialOnlyForAStoredOne) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tindrel_utilities_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        engine::SettingsStore store((folder / "settings.db").string());
        engine::SettingsStore::SetCurrent(&store);
        const std::vector<std::pair<std::optional<int>, bool>> cases = {
            {std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
        for (const auto& [stored, shown] : cases) {
            if (stored)
                store.SetInt(PlayerPrefsKeys::PPK_TUTORIAL, *stored);
            else
                store.DeleteKey(PlayerPrefsKeys::PPK_TUTORIAL);
            EXPECT_EQ(Utilities::IsShowTutorial(), shown) << (stored ? std::to_string(*stored) : "absent");
        }
        store.SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 1);
        engine::SettingsStore::SetCurrent(nullptr);
        EXPECT_FALSE(Utilities::IsShowTutorial());  // no store: the flag reads as absent
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Tindrel
