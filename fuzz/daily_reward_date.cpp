// The stored time of the latest daily reward, as the settings store hands it back: any text. What the
// parser accepts must be a real date and time that writes back to the same fields.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "src/services/DailyRewardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tindrel::DailyRewardManager;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = DailyRewardManager::ParseDayTime(text);
    if (!parsed) return 0;
    const auto& t = *parsed;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        fuzz::Fail("accepted a date or time outside its range");
    const auto again = DailyRewardManager::ParseDayTime(DailyRewardManager::FormatDayTime(t));
    if (!again || !(*again == t)) fuzz::Fail("a stored time does not read back as written");
    return 0;
}
