#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "src/services/LeaderboardConfig.h"

namespace fs = std::filesystem;

namespace {

// The play command asks the game for its leaderboard configuration before it starts the local
// service: the file is written once (private), its path printed, and nothing else (no code) said.
TEST(WriteConfigTest, WritesTheConfigurationOncePrintsOnlyItsPath) {
    const fs::path data = fs::temp_directory_path() / ("tindrel-config-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string cmd =
        std::string(TINDREL_BINARY_DIR) + "/tindrel --write-config --data-dir " + data.string();
    const auto run = [&cmd](std::string& out) {
        FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
        if (!pipe) return -1;
        char buf[512];
        out.clear();
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string path = Tindrel::LeaderboardConfig::PathIn(data.string());
    std::string out;
    ASSERT_EQ(run(out), 0);
    EXPECT_EQ(out, path + "\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const Tindrel::LeaderboardConfig first = Tindrel::LeaderboardConfig::LoadOrCreate(path);

    ASSERT_EQ(run(out), 0);
    EXPECT_EQ(Tindrel::LeaderboardConfig::LoadOrCreate(path).privateCode, first.privateCode);
    EXPECT_EQ(out.find(first.privateCode), std::string::npos);
    fs::remove_all(data);
}

}  // namespace
