#pragma once

#include <cstdint>
#include <string>

namespace leaderboard {

// One row of the board. Names are unique; text and names are stored decoded, as the player typed them.
struct BoardEntry {
    std::string name;
    std::int64_t score = 0;
    std::int64_t seconds = 0;
    std::string text;
    // Microseconds since the Unix epoch (UTC) of the write that set the score; breaks ties in the order.
    std::int64_t dateMicros = 0;
};

}  // namespace leaderboard
