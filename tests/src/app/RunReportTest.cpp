#include "src/app/RunReport.h"

#include <gtest/gtest.h>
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
