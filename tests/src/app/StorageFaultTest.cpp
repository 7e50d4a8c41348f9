#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/prefs/TempFolder.h"
#include "src/model/PlayerPrefsKeys.h"

// The built game against a settings file it cannot write, one row per cause: the exit status, the
// one line it says, the trace of every failed write, the report's stored values read from the file,
// and nothing moved aside but a damaged file.

namespace fs = std::filesystem;
using Tindrel::PlayerPrefsKeys;
using Files = StoreFiles;

namespace {

// Runs the game through the shell (so a row can set a file size limit first); its exit status.
int RunGame(const std::string& shellPrefix, const std::string& args, std::string& output) {
    const std::string cmd = "TINDREL_TRACE_SETTINGS=1 sh -c \"" + shellPrefix + "exec " +
                            std::string(TINDREL_BINARY_DIR) + "/tindrel " + args + "\" 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    output.clear();
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct GameFault {
    const char* name;
    // Makes the fault; answers a connection the row holds for as long as the game runs, if any.
    std::function<sqlite3*(const std::string& settings)> make;
    const char* shellPrefix;
    int status;
    const char* said;  // in the one line on stderr
    bool damaged;      // moved aside and started afresh
};

constexpr int kUnsaved = 3;

const GameFault kFaults[] = {
    // SQLite cannot even size its shared-memory file: the disk is full from the start.
    {"FullDiskAtStart", [](const std::string&) -> sqlite3* { return nullptr; }, "trap '' XFSZ; ulimit -f 0; ",
     kUnsaved, "progress can't be saved (the disk is full", false},
    {"NewerFormat",
     [](const std::string& settings) -> sqlite3* {
         Files::SetHeaderByte(settings, 18, 3);
         return nullptr;
     },
     "", kUnsaved, "progress can't be saved (the save file is in a newer format", false},
    // Another program holds the write lock for the whole session.
    {"Locked",
     [](const std::string& settings) {
         sqlite3* other = nullptr;
         sqlite3_open(settings.c_str(), &other);
         sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
         return other;
     },
     "", kUnsaved, "progress can't be saved (the save file is locked by another program", false},
    {"Damaged",
     [](const std::string& settings) -> sqlite3* {
         std::mt19937 random(5);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         Files::WriteBytes(settings, bytes);
         return nullptr;
     },
     "", 0, "is damaged", true},
};

class StorageFaultTest : public testing::TestWithParam<GameFault> {};

TEST_P(StorageFaultTest, TheGameSaysSoKeepsTheFileAndItsExitStatusTells) {
    const GameFault& f = GetParam();
    TempFolder tmp;
    const std::string data = tmp.File("data");
    const std::string settings = data + "/settings.db";
    {
        engine::SettingsStore seed(settings);
        seed.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 14);
        seed.SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 27);
    }
    sqlite3* held = f.make(settings);
    const bool reportable = std::string(f.shellPrefix).empty();
    const std::string report = tmp.File("report.json");
    const std::string args = "--headless --frames 240 --seed 1 --autoplay --data-dir " + data +
                             (reportable ? " --report " + report : "");
    std::string said;
    EXPECT_EQ(RunGame(f.shellPrefix, args, said), f.status) << said;
    if (held) {
        sqlite3_exec(held, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(held);
    }

    EXPECT_EQ(Files::Count(said, f.said), 1u) << said;
    size_t aside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        aside += entry.path().filename().string().starts_with("settings.db.corrupt-");
    EXPECT_EQ(aside, f.damaged ? 1u : 0u);
    if (!f.damaged) {
        EXPECT_GT(Files::Count(said, " failed "), 0u) << said;
        EXPECT_EQ(Files::Count(said, " saved KORVEX"), 0u) << said;
    }
    if (reportable) {
        const nlohmann::json stored = nlohmann::json::parse(std::ifstream(report)).at("stored");
        EXPECT_EQ(stored.at("level"), f.damaged ? 1 : 14) << stored;
        EXPECT_EQ(stored.contains("unsaved"), !f.damaged) << stored;
    }
    // Whatever the session met, the progress it found is there for the next one.
    if (!f.damaged) {
        Files::SetHeaderByte(settings, 18, 2);
        const engine::SettingsStore after(settings);
        EXPECT_FALSE(after.Problem().Any());
        EXPECT_EQ(after.GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL), 14);
        EXPECT_EQ(after.GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), 27);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StorageFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<GameFault>& info) { return info.param.name; });

}  // namespace
