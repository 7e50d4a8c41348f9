#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/prefs/SettingsStore.h"
#include "src/run/PlayerPrefsKeys.h"

// A long unattended session of the whole game. Too long for the test suite: scripts/soak.sh runs it,
// in the sanitizer build, with the number of runs in TINDREL_SOAK_RUNS.

namespace fs = std::filesystem;
using Tindrel::PlayerPrefsKeys;

namespace {

constexpr int kSeed = 4242;
// A level of the last, busiest level record, whatever the soak reaches.
constexpr int kBusiestLevel = 60;
// Resident memory is compared from this run on: by then every pool and cache has grown.
constexpr size_t kSettledRuns = 20;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

bool SanitizerSpoke(const std::vector<GameProcess::Line>& lines, std::string& first) {
    for (const auto& line : lines) {
        if (line.text.find("AddressSanitizer") != std::string::npos ||
            line.text.find("LeakSanitizer") != std::string::npos ||
            line.text.find("runtime error:") != std::string::npos) {
            first = line.text;
            return true;
        }
    }
    return false;
}

TEST(Soak, DISABLED_ALongSessionStaysBoundedAndStoresWhatItReports) {
    const int runs =
        std::max(1, std::atoi(std::getenv("TINDREL_SOAK_RUNS") ? std::getenv("TINDREL_SOAK_RUNS") : "20"));
    const fs::path base = fs::temp_directory_path() / ("tindrel-soak-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);

    // What the busiest level needs of each pool: some of its runs alone (its plans are drawn at random, so
    // the longer the soak, the more of them).
    std::string errors;
    ASSERT_EQ(GameProcess::Run(
                  {"--headless", "--scene", "Ingame", "--autoplay", "--level", std::to_string(kBusiestLevel),
                   "--runs", std::to_string(std::clamp(runs / 10, 4, 20)), "--seed", std::to_string(kSeed),
                   "--data-dir", (base / "busiest").string(), "--report", (base / "busiest.json").string()},
                  &errors),
              0)
        << errors;
    const nlohmann::json need = ReadJson(base / "busiest.json").at("pools");

    // The session, its resident memory taken each time a completed level is being stored.
    const fs::path data = base / "data";
    GameProcess game(
        {"--headless", "--autoplay", "--runs", std::to_string(runs), "--seed", std::to_string(kSeed),
         "--data-dir", data.string(), "--report", (base / "soak.json").string()},
        {"TINDREL_TRACE_SETTINGS=1"});
    std::vector<long> rss;
    size_t seen = 0;
    while (game.Poll(1.0)) {
        for (; seen < game.lines.size(); ++seen) {
            const std::string& text = game.lines[seen].text;
            if (text.find(" set " + PlayerPrefsKeys::PPK_SAVED_LEVEL + "=") != std::string::npos &&
                text.find("frame 0 ") == std::string::npos)
                rss.push_back(game.ResidentKb());
        }
    }
    const int status = game.Wait();
    std::string said;
    EXPECT_FALSE(SanitizerSpoke(game.lines, said)) << said;
    ASSERT_EQ(status, 0);

    const nlohmann::json report = ReadJson(base / "soak.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report.at("runs").size(), size_t(runs));

    // No pool outgrows what the busiest level needs. The track's and combat's pools grow at run start
    // to the plan, so the busiest level bounds them; effects grow with what happens at once (a magnet
    // pulling a row of coins), so there the busiest level's sample is a guide and twice it a ceiling.
    for (const auto& [pool, peak] : report.at("pools").items()) {
        ASSERT_TRUE(need.contains(pool)) << pool;
        const int bound = need.at(pool).get<int>() * (pool.ends_with("Effect") ? 2 : 1);
        EXPECT_LE(peak.get<int>(), bound) << pool;
    }

    // The store holds what the report says.
    {
        const engine::SettingsStore store((data / "settings.db").string());
        const nlohmann::json& stored = report.at("stored");
        EXPECT_EQ(store.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1), stored.at("level").get<int>());
        EXPECT_EQ(store.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, -1), stored.at("coins").get<int>());
        for (const auto& c : stored.at("characters")) {
            const std::string name = c.at("name");
            // The free tank counts as owned without its flag ever being written.
            if (store.HasKey(name)) {
                EXPECT_EQ(store.GetInt(name) == 1, c.at("unlocked").get<bool>()) << name;
            }
            EXPECT_EQ(store.GetInt(PlayerPrefsKeys::CharacterLevelKey(name), 1), c.at("level").get<int>())
                << name;
        }
    }

    int completed = 0;
    for (const auto& run : report.at("runs")) completed += run.at("outcome") == "completed";
    std::printf("soak: %d runs (%d completed), %d frames, %.1f s, level %d, %d coins, peak RSS %.0f kB\n",
                runs, completed, report.at("frames").get<int>(),
                report.at("timing").at("wallSeconds").get<double>(),
                report.at("stored").at("level").get<int>(), report.at("stored").at("coins").get<int>(),
                report.at("timing").at("peakRssKb").get<double>());
    std::printf("soak: pools (peak / busiest level's need):");
    for (const auto& [pool, peak] : report.at("pools").items())
        std::printf(" %s %d/%d", pool.c_str(), peak.get<int>(), need.value(pool, 0));
    std::printf("\n");
    if (rss.size() > kSettledRuns) {
        std::printf("soak: resident memory every %zu completed levels (kB):", kSettledRuns);
        for (size_t i = kSettledRuns - 1; i < rss.size(); i += kSettledRuns) std::printf(" %ld", rss[i]);
        std::printf("\n");
    }
    if (!rss.empty()) {
        std::printf("soak: resident memory at completed levels 1, %zu and %zu: %ld, %ld and %ld kB\n",
                    std::min(kSettledRuns, rss.size()), rss.size(), rss.front(),
                    rss[std::min(kSettledRuns, rss.size()) - 1], rss.back());
    }
    // Memory stays flat once settled: at the end within 5% of what it was after the first runs.
    if (rss.size() > kSettledRuns) {
        EXPECT_LE(double(rss.back()), 1.05 * double(rss[kSettledRuns - 1]));
    }
    fs::remove_all(base);
}

}  // namespace
