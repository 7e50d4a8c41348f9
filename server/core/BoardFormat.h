#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/core/BoardEntry.h"

namespace leaderboard {

// The answer formats of the board, shaped as dreamlo clients expect them.
class BoardFormat {
public:
    enum class Kind { Pipe, Json, Xml, Quote };
    static constexpr int kKindCount = 4;

    // "pipe", "json", "xml", "quote"; anything else is no format.
    static std::optional<Kind> FromName(std::string_view name);
    static const char* ContentType(Kind kind);
    static std::string Render(Kind kind, std::span<const BoardEntry> entries);

    // One line per entry, "name|score|seconds|text|date", each ended by a line feed; nothing for no entry.
    static std::string Pipe(std::span<const BoardEntry> entries);
    // {"dreamlo":{"leaderboard":{"entry":...}}} with every value a string; "entry" is an object for one
    // entry and a list for several, and "leaderboard" is null for none.
    static std::string Json(std::span<const BoardEntry> entries);
    // <dreamlo><leaderboard><entry><name>..</name>...</entry>...</leaderboard></dreamlo>, escaped.
    static std::string Xml(std::span<const BoardEntry> entries);
    // One line per entry of five quoted fields separated by commas, a quote inside doubled.
    static std::string Quote(std::span<const BoardEntry> entries);

    // Appends `text` as a JSON string literal, quotes included. Bytes that are not UTF-8 become U+FFFD so
    // the answer stays valid JSON whatever the database holds.
    static void AppendJsonString(std::string& out, std::string_view text);
    // The date in UTC, US style with a 12-hour clock: "12/3/2026 1:05:09 PM".
    static std::string Date(std::int64_t dateMicros);
};

}  // namespace leaderboard
