#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace leaderboard {

// What the board accepts from a write. Names and texts are counted in bytes after decoding.
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxTextBytes = 128;
inline constexpr std::int64_t kMaxCount = 2147483647;  // scores and seconds fit a signed 32-bit integer

// A score or seconds value: decimal digits only (no sign, no spaces), 0 to kMaxCount.
std::optional<std::int64_t> ParseCount(std::string_view digits);

// Why a decoded name or text cannot be stored, or nullptr when it can. "|" separates the fields of a pipe
// row and "*" is reserved by the dreamlo format; control bytes would break rows; invalid UTF-8 would make
// the JSON answer invalid.
const char* NameProblem(std::string_view name);
const char* TextProblem(std::string_view text);

}  // namespace leaderboard
