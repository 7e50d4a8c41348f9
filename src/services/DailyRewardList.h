#pragma once

#include <string_view>
#include <vector>

#include "engine/core/RecordReader.h"
#include "src/services/DailyRewardConfiguration.h"

namespace Tindrel {

// The authored days of the daily-reward cycle (assets/DailyRewards.json,
// {"dailyRewardConfigurations": [...]}): one to nine days, in order from DAY_1, each named for its place.
class DailyRewardList {
public:
    static constexpr std::string_view kPath = "DailyRewards";
    static constexpr size_t kMaxDays = 9;

    // The authored days; when the file is missing or malformed, a line on stderr and a week of rising
    // rewards, so the screen and the reminders still work.
    static std::vector<DailyRewardConfiguration> Load();
    static std::vector<DailyRewardConfiguration> Fallback();

    const std::vector<DailyRewardConfiguration>& Days() const { return dailyRewardConfigurations; }

    void Read(engine::RecordReader& reader);

private:
    std::vector<DailyRewardConfiguration> dailyRewardConfigurations;
};

}  // namespace Tindrel
