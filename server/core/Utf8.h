#pragma once

#include <cstddef>
#include <string_view>

namespace leaderboard {

// Length in bytes of the well-formed UTF-8 sequence starting at `at` (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);

}  // namespace leaderboard
