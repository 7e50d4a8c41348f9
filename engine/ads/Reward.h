#pragma once

#include <string>

namespace engine::ads {

// What a rewarded advertisement's unit grants, as the network describes it.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

}  // namespace engine::ads
