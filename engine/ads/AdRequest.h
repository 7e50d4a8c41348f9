#pragma once

#include <string>
#include <vector>

namespace engine::ads {

// What a load asks the network for. The game sends the default: no targeting, no extras.
struct AdRequest {
    std::vector<std::string> keywords;

    static AdRequest Default() { return AdRequest{}; }
};

}  // namespace engine::ads
