// The leaderboard service's pipe answer as the game receives it: any text. Every row the parser keeps
// must be one line's name and level.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "src/services/LeaderboardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = Tindrel::LeaderboardManager::ParseRows(text);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (rows.size() > lines) fuzz::Fail("more rows than lines");
    for (const auto& row : rows) {
        if (row.Username.find_first_of("\n|") != std::string::npos) fuzz::Fail("a name runs past its field");
        if (text.find(row.Username + "|") == std::string_view::npos) fuzz::Fail("a name not in the answer");
    }
    return 0;
}
