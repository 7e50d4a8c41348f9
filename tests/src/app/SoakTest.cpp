#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/prefs/SettingsStore.h"
#include "src/combat/PoolManager.h"
#include "src/content/TrackTemplates.h"
#include "src/model/LevelList.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"

// A long unattended session of the whole game. Too long for the test suite: scripts/soak.sh runs it,
// in the sanitizer build (or the Release build), with the number of runs in TINDREL_SOAK_RUNS.

namespace fs = std::filesystem;
using Tindrel::PlayerPrefsKeys;

namespace {

constexpr int kSeed = 4242;
// Resident memory is compared from this run on: by then every pool and cache has grown.
constexpr size_t kSettledRuns = 20;

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The ceiling of every pool over the level records (the busiest record's, pool by pool), and the
// busiest record: the one with the most objects in all.
struct Ceilings {
    std::map<std::string, size_t> pools;
    std::string busiest;
};

Ceilings PoolCeilings() {
    using namespace Tindrel;
    const RunBudget budget = IngameManager::Budget(IngameManager::Authored{}.initialPlatformAmount);
    Ceilings c;
    size_t most = 0;
    for (const LevelConfiguration& level : LevelList::Load()->Levels()) {
        const PoolManager pools(TrackTemplates::Pools(level.PlatformType()));
        size_t total = 0;
        for (const auto& needs : {budget.PoolCeilings(level, pools.Looks(level.PlatformType())),
                                  budget.EffectCeilings(level, pools.PlatformSize().z)})
            for (const auto& [name, need] : needs) {
                size_t& ceiling = c.pools[std::string(name)];
                ceiling = std::max(ceiling, need);
                total += need;
            }
        if (total > most) {
            most = total;
            c.busiest = "levels " + std::to_string(level.MinLevel()) +
                        (level.MaxLevel() == std::numeric_limits<int>::max()
                             ? " and up"
                             : " to " + std::to_string(level.MaxLevel() - 1));
        }
    }
    return c;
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

    // What a run can hold at once, from the level records' own rules.
    const Ceilings ceilings = PoolCeilings();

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

    // No pool outgrows the most a run of any level record can hold at once.
    for (const auto& [pool, peak] : report.at("pools").items()) {
        ASSERT_TRUE(ceilings.pools.contains(pool)) << pool;
        EXPECT_LE(peak.get<size_t>(), ceilings.pools.at(pool)) << pool;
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
    std::printf("soak: pools (peak / ceiling; the busiest record is %s):", ceilings.busiest.c_str());
    for (const auto& [pool, peak] : report.at("pools").items())
        std::printf(" %s %d/%zu", pool.c_str(), peak.get<int>(),
                    ceilings.pools.contains(pool) ? ceilings.pools.at(pool) : size_t(0));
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
