#pragma once

#include <string>
#include <utility>

namespace Tindrel {

// One row of the online leaderboard: a player's name and the level reached.
class LeaderboardParams {
public:
    LeaderboardParams() = default;
    LeaderboardParams(std::string username, int level) : Username(std::move(username)), Level(level) {}

    void SetUsername(std::string username) { Username = std::move(username); }
    void SetLevel(int level) { Level = level; }

    std::string Username;
    int Level = 0;
};

}  // namespace Tindrel
