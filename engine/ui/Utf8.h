#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The little UTF-8 the UI needs: walking code points, counting them and removing the last one.
// Malformed bytes read as U+FFFD, one byte at a time, so walking never stalls.
class Utf8 {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;

    // Decodes the code point at text[pos] and advances pos past it.
    static uint32_t Next(std::string_view text, size_t& pos);
    static size_t CountCodepoints(std::string_view text);
    // Removes the last code point (a no-op on an empty string).
    static void PopBack(std::string& text);
    // The longest prefix of whole code points that holds at most maxCodepoints.
    static size_t PrefixBytes(std::string_view text, size_t maxCodepoints);
};

}  // namespace engine
