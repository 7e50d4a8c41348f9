#include "src/services/DailyRewardList.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tindrel {

std::vector<DailyRewardConfiguration> DailyRewardList::Load() {
    try {
        if (auto list = engine::Resources::Load<DailyRewardList>(kPath)) return list->Days();
        engine::Log::Say("%s.json: not found under %s; using the default daily rewards",
                         std::string(kPath).c_str(), engine::Resources::AssetRoot().c_str());
    } catch (const engine::ContentError& error) {
        engine::Log::Say("%s; using the default daily rewards", error.what());
    }
    return Fallback();
}

std::vector<DailyRewardConfiguration> DailyRewardList::Fallback() {
    constexpr int kCoins[] = {50, 75, 100, 150, 200, 250, 400};
    std::vector<DailyRewardConfiguration> days;
    for (size_t i = 0; i < std::size(kCoins); ++i) days.emplace_back(static_cast<DayType>(i), kCoins[i]);
    return days;
}

void DailyRewardList::Read(engine::RecordReader& reader) {
    reader.Read("dailyRewardConfigurations", dailyRewardConfigurations);
    if (dailyRewardConfigurations.empty()) reader.Fail("dailyRewardConfigurations", "is empty");
    if (dailyRewardConfigurations.size() > kMaxDays)
        reader.Fail("dailyRewardConfigurations", "has " + std::to_string(dailyRewardConfigurations.size()) +
                                                     " days; the cycle has at most " +
                                                     std::to_string(kMaxDays));
    // The screen labels each day by its dayType and the claim index walks the list: they must agree.
    for (size_t i = 0; i < dailyRewardConfigurations.size(); ++i)
        if (dailyRewardConfigurations[i].DayType() != static_cast<DayType>(i))
            reader.Fail("dailyRewardConfigurations[" + std::to_string(i) + "].dayType",
                        "must be " + std::string(kDayTypeNames[i]) + ", the day at this place in the cycle");
}

}  // namespace Tindrel
