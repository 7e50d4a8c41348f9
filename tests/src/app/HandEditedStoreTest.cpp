#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/TempFolder.h"
#include "src/content/CharacterRoster.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "tests/src/app/GameProcess.h"

namespace Tindrel {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A whole game from the home screen (menus, runs, the character screen) over a store edited by hand
// to extremes: nothing overflows (the sanitizer build would stop), a level outside the records plays
// the nearest one, prices and the purse count from checked values, each bad value is said once on
// stderr, and the store left behind is what the report accounts for.
TEST(HandEditedStoreTest, ExtremeStoredValuesArePlayedAsTheNearestValidOnes) {
    const auto roster = CharacterRoster::Load();
    const std::string first = roster->Characters().front().CharacterName();
    const std::string firstLevel = PlayerPrefsKeys::CharacterLevelKey(first);
    const std::string& level = PlayerPrefsKeys::PPK_SAVED_LEVEL;
    const std::string& coins = PlayerPrefsKeys::PPK_TOTAL_COINS;
    // Every tank unlocked, so the pilot's visit to the character screen upgrades.
    std::vector<std::pair<std::string, int>> allUnlocked;
    for (const auto& character : roster->Characters()) allUnlocked.emplace_back(character.CharacterName(), 1);

    struct Case {
        std::vector<std::pair<std::string, int>> stored;
        int runs;
        int firstRunLevel;
        int firstPurse;
        std::vector<std::string> reported;
        bool upgrades = false;
    };
    std::vector<Case> cases = {
        // The last level completed: it stays the last.
        {{{level, kMax}}, 1, kMax, 100, {}},
        {{{level, kMin}, {coins, -500}}, 2, 1, 0, {level, coins}},
        {{{level, 0}, {firstLevel, kMax}}, 2, 1, 100, {level, firstLevel}},
        {{{level, -1000}, {firstLevel, -1000}, {coins, 1000}}, 2, 1, 1000, {level, firstLevel}, true},
    };
    cases.back().stored.insert(cases.back().stored.end(), allUnlocked.begin(), allUnlocked.end());

    // The sessions play side by side, on a coarse frame time (a third of the frames), with a seed whose
    // sessions complete levels and upgrade where a row needs it; each row is checked once its game ends.
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<std::unique_ptr<GameProcess>> games;
    for (const Case& c : cases) {
        folders.push_back(std::make_unique<TempFolder>());
        const std::string data = folders.back()->File("data");
        std::filesystem::create_directories(data);
        {
            engine::SettingsStore store(data + "/settings.db");
            for (const auto& [key, value] : c.stored) store.SetInt(key, value);
        }
        games.push_back(std::make_unique<GameProcess>(std::vector<std::string>{
            "--headless", "--autoplay", "--runs", std::to_string(c.runs), "--seed", "4", "--fixed-dt", "0.05",
            "--data-dir", data, "--report", folders.back()->File("report.json")}));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string row = c.stored.front().first + " " + std::to_string(c.stored.front().second);
        games[i]->Drain();
        std::string errors;
        for (const GameProcess::Line& line : games[i]->lines) errors += line.text + "\n";
        ASSERT_EQ(games[i]->Wait(), 0) << row << "\n" << errors;
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << row << "\n" << errors;
        for (const std::string& key : c.reported) {
            const std::string said = "the stored " + key + " is ";
            size_t times = 0;
            for (size_t at = errors.find(said); at != std::string::npos; at = errors.find(said, at + 1))
                ++times;
            EXPECT_EQ(times, 1u) << row << ": " << key << "\n" << errors;
        }
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), std::ptrdiff_t(c.reported.size()))
            << row << "\n"
            << errors;

        const std::string report = folders[i]->File("report.json");
        std::ifstream in(report);
        const auto j = nlohmann::json::parse(in);
        const auto& runs = j.at("runs");
        ASSERT_EQ(runs.size(), size_t(c.runs)) << row;
        EXPECT_EQ(runs[0].at("level"), c.firstRunLevel) << row;
        long long expectedLevel = c.firstRunLevel;
        int claimed = 0, completed = 0;
        for (const auto& run : runs) {
            EXPECT_EQ(run.at("level"), expectedLevel) << row;
            const bool done = run.at("outcome") == "completed";
            completed += done;
            expectedLevel = std::min<long long>(expectedLevel + done, kMax);
            claimed += run.at("coinsClaimed").get<int>();
        }
        ASSERT_GT(completed, 0) << row << ": this seed should complete a level";
        const auto& stored = j.at("stored");
        const auto& pilot = j.at("pilot");
        EXPECT_EQ(stored.at("level"), expectedLevel) << row;
        // No coins from nowhere: a price is never a payment, the purse never below 0.
        const int spent = pilot.at("coinsSpent");
        EXPECT_GE(spent, 0) << row;
        EXPECT_EQ(stored.at("coins"),
                  c.firstPurse + claimed + pilot.at("dailyRewardCoins").get<int>() - spent)
            << row;
        EXPECT_GE(stored.at("coins"), 0) << row;
        if (c.upgrades) {
            EXPECT_GT(pilot.at("upgrades"), 0) << row << ": this seed should upgrade";
        }
        for (const auto& character : stored.at("characters")) {
            EXPECT_GE(character.at("level"), 1) << row;
            EXPECT_LE(character.at("level"),
                      CharacterConfigurationObject::Find(character.at("name").get<std::string>()).MaxLevel())
                << row;
        }
    }
}

}  // namespace
}  // namespace Tindrel
