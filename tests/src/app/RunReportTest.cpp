#include "src/app/RunReport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A report that cannot be written says where, and leaves no temporary file beside the target.
TEST(RunReportTest, AFailedWriteLeavesNoTemporaryFile) {
    const fs::path dir = fs::temp_directory_path() / ("tindrel-report-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "x";
    Tindrel::RunReport report;
    report.SetInt("seed", 1);
    for (const fs::path& target : {dir / "folder", dir / "file" / "r.json"}) {
        std::string error;
        EXPECT_FALSE(report.Write(target.string(), error)) << target;
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(report.Write((dir / "r.json").string(), error)) << error;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"file", "folder", "r.json"}));
    fs::remove_all(dir);
}

// A report sent to a pipe (or a device such as /dev/null) goes through it; the pipe stays a pipe, where a
// file moved over it would have replaced it.
TEST(RunReportTest, APipeIsWrittenThroughAndStaysAPipe) {
    const fs::path dir = fs::temp_directory_path() / ("tindrel-report-pipe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pipe = dir / "report";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Held open for reading and writing, so the game's write neither blocks nor waits for a reader.
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    Tindrel::RunReport report;
    report.SetInt("seed", 7);
    std::string error;
    EXPECT_TRUE(report.Write(pipe.string(), error)) << error;
    std::string received(4096, '\0');
    const ssize_t n = ::read(fd, received.data(), received.size());
    received.resize(n > 0 ? static_cast<size_t>(n) : 0);
    ::close(fd);
    EXPECT_EQ(received, report.ToString());
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(dir / "report.tmp"));
    fs::remove_all(dir);
}
