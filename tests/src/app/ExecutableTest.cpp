#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/notifications/NotificationCenter.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"

namespace fs = std::filesystem;

namespace {

// Runs the built game with arguments; returns its exit status.
// `env` is "NAME=VALUE" for the game's environment, or empty.
int RunGame(const std::string& args, std::string* output = nullptr, const std::string& env = "") {
    const std::string cmd = env + " " + std::string(TINDREL_BINARY_DIR) + "/tindrel " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tindrel-exe-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ExecutableTest, HeadlessRunWritesItsReport) {
    const fs::path report = dir_ / "r.json";
    ASSERT_EQ(RunGame("--headless --frames 600 --seed 1 --data-dir " + (dir_ / "data").string() +
                      " --report " + report.string()),
              0);
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j.at("seed"), 1);
    EXPECT_EQ(j.at("frames"), 600);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
}

TEST_F(ExecutableTest, BadFlagsExitWithStatusTwoAndAMessage) {
    std::string out;
    EXPECT_EQ(RunGame("--headless --frames lots", &out), 2);
    EXPECT_NE(out.find("lots"), std::string::npos);
    EXPECT_EQ(RunGame("--no-such-flag", &out), 2);
    EXPECT_NE(out.find("--no-such-flag"), std::string::npos);
    EXPECT_EQ(RunGame("--help", &out), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(RunGame("--headless --frames 1 --scene Nowhere --data-dir " + (dir_ / "d").string(), &out), 2);
    EXPECT_NE(out.find("Nowhere"), std::string::npos);
}

// A mistyped line says what is wrong in one line, with where to look, and makes nothing: no data
// folder, no folder named after a flag, no report or temporary file.
TEST_F(ExecutableTest, BadCommandLinesSayOneLineAndMakeNothing) {
    const fs::path file = dir_ / "file", folder = dir_ / "folder";
    std::ofstream(file) << "x";
    fs::create_directories(folder);
    const std::string run = " --headless --frames 1 --data-dir ";
    struct Case {
        std::string args;
        std::string error;
    };
    const Case cases[] = {
        {run + file.string(), "--data-dir: \"" + file.string() + "\" is a file, not a folder"},
        {"--headless --frames 1 --data-dir --headless",
         "--data-dir needs a folder, found the flag \"--headless\""},
        {run + (dir_ / "data").string() + " --report " + folder.string(),
         "--report: \"" + folder.string() + "\" is a folder"},
        {"--frames lots", "--frames: \"lots\" is not a frame count (0 or more)"},
        {"--no-such-flag", "unknown option \"--no-such-flag\""},
        {"--offscreen --size 1280x0", "--size: \"1280x0\" is not a size WxH (each side 64 to 8192)"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(RunGame(c.args, &out), 2) << c.args;
        EXPECT_EQ(out, "tindrel: " + c.error + " (try --help)\n") << c.args;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << c.args;
        EXPECT_FALSE(fs::exists("--headless")) << c.args;
        EXPECT_TRUE(fs::is_empty(folder)) << c.args;
    }
}

// A broken record the game cannot run without, or a data-folder file that is no file, stops the game at
// start with status 1 and a message naming the file; only asset problems point at the assets folder,
// and nothing in the data folder is moved or replaced.
TEST_F(ExecutableTest, BrokenGameFilesStopTheGameNamingThem) {
    enum class Fault { AssetText, AssetMissing, FolderInData };
    struct Case {
        Fault fault;
        const char* file;
        std::string error;
        std::string text = {};  // of the asset
    };
    const Case cases[] = {
        {Fault::AssetText, "LevelList.json", "LevelList.json: invalid JSON: parse error at line 1", "["},
        {Fault::AssetMissing, "LevelList.json", "LevelList.json: not found under"},
        {Fault::AssetText, "LevelList.json", "LevelList.json: lists and objects nest deeper than 64 levels",
         std::string(80000, '[')},
        {Fault::AssetText, "CharacterRoster.json", "CharacterRoster.json: invalid JSON", "{"},
        {Fault::FolderInData, "notifications.json", "notifications.json is a folder"},
        {Fault::FolderInData, "settings.db", "settings.db is a folder"},
        {Fault::FolderInData, "leaderboard.json", "leaderboard.json is a folder"},
    };
    const fs::path realAssets = engine::Resources::AssetRoot();
    const fs::path assets = dir_ / "assets", data = dir_ / "data";
    for (const Case& c : cases) {
        fs::remove_all(assets);
        fs::remove_all(data);
        fs::create_directories(assets);
        const bool inData = c.fault == Fault::FolderInData;
        for (const auto& entry : fs::directory_iterator(realAssets))
            if (inData || entry.path().filename() != c.file)
                fs::create_symlink(entry.path(), assets / entry.path().filename());
        if (c.fault == Fault::AssetText) std::ofstream(assets / c.file) << c.text;
        if (inData) fs::create_directories(data / c.file);

        std::string out;
        EXPECT_EQ(RunGame("--headless --frames 3 --data-dir " + data.string(), &out,
                          "TINDREL_ASSETS=" + assets.string()),
                  1)
            << c.file;
        EXPECT_EQ(out.rfind("tindrel: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << out;
        EXPECT_EQ(out.find("TINDREL_ASSETS") == std::string::npos, inData) << out;
        if (inData) {
            EXPECT_TRUE(fs::is_directory(data / c.file)) << out;
            EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << out;
        }
    }
}

// What the play command runs first: the flags are judged and nothing is made, not even the data folder.
TEST_F(ExecutableTest, CheckFlagsJudgesTheFlagsAndTouchesNothing) {
    const fs::path data = dir_ / "fresh";
    std::string out;
    EXPECT_EQ(RunGame("--check-flags --headless --frames 5 --data-dir " + data.string(), &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(RunGame("--check-flags --headless --frames lots --data-dir " + data.string(), &out), 2);
    EXPECT_NE(out.find("lots"), std::string::npos);
    EXPECT_FALSE(fs::exists(data));
}

// The headless summary a person reads agrees with the report.
TEST_F(ExecutableTest, TheSummarySaysWhatTheRunsDid) {
    const fs::path report = dir_ / "r.json";
    std::string out;
    ASSERT_EQ(RunGame("--headless --autoplay --summary --runs 2 --seed 5 --data-dir " +
                          (dir_ / "data").string() + " --report " + report.string(),
                      &out),
              0);
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in);
    std::string expected = "tindrel: played 2 runs\n";
    for (const auto& run : j.at("runs")) {
        const int coins = run.at("coinsCollected");
        expected += "  level " + std::to_string(run.at("level").get<int>()) + ": " +
                    run.at("outcome").get<std::string>() + ", " + std::to_string(coins) +
                    (coins == 1 ? " coin" : " coins") + " collected, " +
                    std::to_string(run.at("coinsClaimed").get<int>()) + " claimed\n";
    }
    expected += "tindrel: the purse holds " + std::to_string(j.at("stored").at("coins").get<int>()) +
                " coins; the saved level is " + std::to_string(j.at("stored").at("level").get<int>()) + "\n";
    EXPECT_EQ(out, expected);
}

TEST_F(ExecutableTest, ListNotificationsPrintsWhatIsKeptInTheDataFolder) {
    const fs::path data = dir_ / "data";
    std::string out;
    EXPECT_EQ(RunGame("--list-notifications --data-dir " + data.string(), &out), 0);
    EXPECT_NE(out.find("no notifications scheduled"), std::string::npos) << out;

    engine::notifications::NotificationCenter center((data / "notifications.json").string());
    engine::notifications::NotificationChannel channel;
    channel.id = "a_channel";
    center.RegisterNotificationChannel(channel);
    engine::notifications::Notification note;
    note.title = "A title";
    note.text = "A text";
    note.fireTime = engine::LocalClock::NowSecondsSinceEpoch() + 3600;
    center.SendNotification(note, "a_channel");
    EXPECT_EQ(RunGame("--list-notifications --data-dir " + data.string(), &out), 0);
    EXPECT_EQ(out, engine::LocalClock::Format(note.fireTime) + "  a_channel  \"A title\"  \"A text\"\n");
}

TEST_F(ExecutableTest, QuittingARenderedRunSchedulesTheReminders) {
    const std::string data = " --data-dir " + (dir_ / "data").string();
    std::string out;
    const int status = RunGame("--offscreen --frames 3" + data, &out);
    if (status == 3) GTEST_SKIP() << "no offscreen window here: " << out;
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(RunGame("--list-notifications" + data, &out), 0);
    const char* const expected[] = {
        R"(daily_notification_chanel_id  "Hey. What's up !!!"  "Come back. There are new levels !!!")",
        R"(reward_coins_notification_chanel_id  "Hey. What's up !!!"  "Your reward is ready. Claim it now !!!")"};
    for (const char* line : expected) EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

// Attract mode: in a rendered run the menu pilot plays too, from the home screen on (its first act is
// to claim the daily reward), not only headless.
TEST_F(ExecutableTest, AutoplayInARenderedRunPlaysTheMenusToo) {
    const std::string data = (dir_ / "data").string();
    std::string out;
    const int status = RunGame("--offscreen --autoplay --frames 240 --seed 3 --data-dir " + data, &out);
    if (status == 3) GTEST_SKIP() << "no offscreen window here: " << out;
    ASSERT_EQ(status, 0) << out;
    engine::SettingsStore store(data + "/settings.db");
    EXPECT_EQ(store.GetInt(Tindrel::PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX), 1);
}

}  // namespace
