// The leaderboard settings file of the data folder ("leaderboard.json"): any bytes. What the parser
// accepts must write back to a file that reads as the same settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "src/services/LeaderboardConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tindrel::LeaderboardConfig;
    std::string reason;
    const auto parsed =
        LeaderboardConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size), reason);
    if (!parsed) {
        if (reason.empty()) fuzz::Fail("refused without a reason");
        return 0;
    }
    const auto again = LeaderboardConfig::Parse(parsed->ToJson(), reason);
    if (!again || again->baseUrl != parsed->baseUrl || again->privateCode != parsed->privateCode ||
        again->publicCode != parsed->publicCode)
        fuzz::Fail("accepted settings do not read back as written");
    return 0;
}
