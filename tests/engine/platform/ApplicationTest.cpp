#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A stand-in for xdg-open that writes its argument count and first argument to a file.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tindrel-open-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        opener_ = dir_ / "opener";
        std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \""
                               << (dir_ / "args.tmp").string() << "\"\nmv \"" << (dir_ / "args.tmp").string()
                               << "\" \"" << (dir_ / "args").string() << "\"\n";
        chmod(opener_.c_str(), 0755);
        Application::SetUrlOpener(opener_.string());
    }
    void TearDown() override {
        Application::SetUrlOpener("xdg-open");
        Folders::SetDataFolderOverride("");
        fs::remove_all(dir_);
    }
    // The opener runs detached; its file appears when it is done.
    std::string WaitForArgs() {
        const fs::path args = dir_ / "args";
        for (int i = 0; i < 1000 && !fs::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(args);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_, opener_;
};

}  // namespace

TEST_F(ApplicationTest, OpenUrlHandsTheAddressOverAsOneArgumentWithNoShell) {
    const std::string url =
        "https://example.org/a b?x=1&y=$(touch " + (dir_ / "pwned").string() + ");echo `id`";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(WaitForArgs(), "1\n" + url);
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(ApplicationTest, OpenUrlRefusesOptionsEmptyAddressesAndMissingHandlers) {
    EXPECT_FALSE(Application::OpenURL(""));
    EXPECT_FALSE(Application::OpenURL("--help"));
    Application::SetUrlOpener((dir_ / "no-such-opener").string());
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
}

TEST_F(ApplicationTest, FoldersComeFromTheDataFolderSetting) {
    Folders::SetDataFolderOverride(dir_.string());
    EXPECT_EQ(Application::persistentDataPath(), dir_.string());
    EXPECT_EQ(Application::temporaryCachePath(), (dir_ / "cache").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "cache"));
}
