#pragma once

#include <string>
#include <string_view>

namespace leaderboard {

// `data` as a gzip stream (RFC 1952) at zlib's `level` (1 fastest .. 9 smallest). Empty on failure.
std::string Gzip(std::string_view data, int level);

}  // namespace leaderboard
