#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tindrel {

// What the command line asked for.
struct LaunchOptions {
    bool help = false;
    bool headless = false;
    bool offscreen = false;
    float fixedDt = 1.f / 60.f;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string reportPath;
    std::string screenshotPath;
    std::string scene;
};

}  // namespace Tindrel
