#pragma once

#include <string>
#include <string_view>

namespace leaderboard {

// The board's two codes: the private one allows writes, the public one reads.
class AccessCodes {
public:
    // Takes as long for every `given` code of any content, so response times do not reveal how much of a
    // guess was right. Only the length of `expected` shows.
    static bool Matches(std::string_view expected, std::string_view given);

    // New random codes from /dev/urandom: 44 letters and digits, and 24 lower-case hexadecimal digits.
    // Throws std::runtime_error when no random source can be read.
    static std::string GeneratePrivate();
    static std::string GeneratePublic();

    // Whether a code is usable in a path: 8 to 128 letters, digits, '-' and '_' (hosted boards issue
    // codes with those).
    static bool IsWellFormed(std::string_view code);
};

}  // namespace leaderboard
