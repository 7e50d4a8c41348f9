#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace leaderboard {

// Decodes one path segment as a form-encoded value: "%hh" (either case) is that byte and "+" is a space.
// A "%" not followed by two hexadecimal digits makes the whole segment invalid.
std::optional<std::string> PercentDecode(std::string_view segment);

}  // namespace leaderboard
