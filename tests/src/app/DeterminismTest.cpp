#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

// A whole headless session of a few runs with the pilot, in a fresh data folder; its report without the
// wall-clock figures, which are all under "timing".
nlohmann::ordered_json PlaySession(const fs::path& folder, int seed) {
    fs::remove_all(folder);
    const fs::path report = folder / "report.json";
    std::string errors;
    const int status =
        GameProcess::Run({"--headless", "--autoplay", "--runs", "3", "--seed", std::to_string(seed),
                          "--data-dir", (folder / "data").string(), "--report", report.string()},
                         &errors);
    EXPECT_EQ(status, 0) << errors;
    std::ifstream in(report);
    if (!in) return {};
    auto json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (json.is_object()) json.erase("timing");
    return json;
}

class Determinism : public testing::TestWithParam<int> {};

TEST_P(Determinism, TheSameSeedPlaysTheSameSessionByteForByte) {
    const fs::path base = fs::temp_directory_path() / ("tindrel-determinism-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(GetParam()));
    const auto first = PlaySession(base / "a", GetParam());
    const auto second = PlaySession(base / "b", GetParam());
    fs::remove_all(base);
    ASSERT_TRUE(first.is_object());
    ASSERT_FALSE(first.at("runs").empty());
    // Compared as text, so a float that differs in its last bit fails too.
    EXPECT_EQ(first.dump(2), second.dump(2));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Determinism, testing::Values(1, 20240307, 987654321));

}  // namespace
