#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "server/core/BoardEntry.h"

namespace leaderboard {

// The two answer formats of the board.
class BoardFormat {
public:
    // One line per entry, "name|score|seconds|text|date", each ended by a line feed; nothing for no entry.
    static std::string Pipe(std::span<const BoardEntry> entries);
    // {"dreamlo":{"leaderboard":{"entry":[{...}, ...]}}}; "entry" is a list even for one or no entry.
    static std::string Json(std::span<const BoardEntry> entries);

    // Appends `text` as a JSON string literal, quotes included. Bytes that are not UTF-8 become U+FFFD so
    // the answer stays valid JSON whatever the database holds.
    static void AppendJsonString(std::string& out, std::string_view text);
    // The date in UTC, US style with a 12-hour clock: "12/3/2026 1:05:09 PM".
    static std::string Date(std::int64_t dateMicros);
};

}  // namespace leaderboard
