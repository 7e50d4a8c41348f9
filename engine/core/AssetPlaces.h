#pragma once

#include <string>

namespace engine {

// Where the application's assets may be, tried in this order; an empty entry is skipped. The engine
// knows none of them until the application says (then it reads ./assets).
struct AssetPlaces {
    // An environment variable naming the folder outright.
    std::string variable;
    // Relative to the folder above the executable's: an installed copy, even one moved elsewhere.
    std::string besideExecutable;
    // A developer build's source tree (so a build run in place never reads an older installed copy),
    // then the configured install prefix's; the source tree's when neither exists.
    std::string sourceTree;
    std::string installed;
};

}  // namespace engine
