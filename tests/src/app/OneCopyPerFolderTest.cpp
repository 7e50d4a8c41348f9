#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/prefs/TempFolder.h"
#include "src/model/PlayerPrefsKeys.h"

namespace fs = std::filesystem;

namespace {

// Waits for a file to appear; false after `seconds`.
bool WaitForFile(const fs::path& path, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

// A second copy on a folder in use is turned away before it opens the store (it would pay the daily
// reward again and overwrite the purse), and a killed copy leaves the folder free.
TEST(OneCopyPerFolderTest, ASecondCopyIsRefusedAndAKilledOneFreesTheFolder) {
    TempFolder folder;
    const std::string dir = folder.path();
    const std::vector<std::string> autoplay{"--headless", "--autoplay", "--seed", "5", "--data-dir", dir};

    GameProcess first({"--headless", "--frames", "100000000", "--data-dir", dir});
    ASSERT_TRUE(WaitForFile(fs::path(dir) / "settings.db", 20.0));

    std::string said;
    EXPECT_EQ(GameProcess::Run(autoplay, &said), 1);
    EXPECT_EQ(said, "tindrel: another copy of Tindrel is running on the data folder " + dir +
                        "; close it first, or give this one its own folder with --data-dir\n");

    first.Kill();
    first.Wait();
    {
        // The refused copy claimed nothing: the daily reward is still the first one, unclaimed (the
        // first copy may or may not have stored that index 0 before it was killed).
        engine::SettingsStore store(folder.File("settings.db"));
        EXPECT_EQ(store.GetInt(Tindrel::PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX), 0);
    }
    EXPECT_EQ(GameProcess::Run(autoplay, &said), 0) << said;
    engine::SettingsStore store(folder.File("settings.db"));
    EXPECT_EQ(store.GetInt(Tindrel::PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX), 1);
}
