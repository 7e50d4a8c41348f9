#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/services/DailyRewardConfiguration.h"

namespace Tindrel {

// A coin gift once every 24 hours on a cycle of authored days. The position in the cycle and the
// local time of the latest claim live in the settings store. Missing days does not reset the cycle;
// after the last day the cycle starts again at the first query that finds the next reward available.
class DailyRewardManager : public engine::Behaviour {
public:
    struct Authored {
        // In cycle order, at most nine days (the screen shows one digit per day).
        std::vector<DailyRewardConfiguration> dailyRewardConfigurations;
    };

    // A local date and time as the claim key stores it: "2024:3:7:21:5:9".
    struct DayTime {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        bool operator==(const DayTime&) const = default;
    };

    static constexpr int kSecondsPerDay = 86400;

    explicit DailyRewardManager(Authored authored);

    std::span<const DailyRewardConfiguration> DailyRewardConfigurations() const {
        return authored_.dailyRewardConfigurations;
    }

    // Seconds until the next reward can be claimed, 0..86400; 0 when it can be claimed now (also when
    // the stored claim time is unreadable). The first call that finds the reward available after the
    // cycle's last day restarts the cycle. Cheap enough for every frame.
    int TimeRemainsTillNextReward();
    // The coins of the day a claim would take now (the first day's once the cycle is done).
    int GetCoinAmountOfCurrentDailyReward() const;
    // Records a claim now, in one store commit; the caller hands out the coins, inside a store
    // batch of its own to make them part of the same commit.
    void HandleClaimedCurrentDailyReward();

    // Stores the cycle's start values where none are stored.
    void Start() override;

    // The stored claim time as six integers forming a real local date and time; none for anything
    // else (wrong number of fields, a non-number, month 13, 30 February, ...). Pure, for any input.
    static std::optional<DayTime> ParseDayTime(std::string_view text);
    static std::string FormatDayTime(const DayTime& dayTime);

private:
    // The stored claim as a moment (seconds since the epoch); none when nothing usable is stored. Read
    // from the store once per store and kept, so the per-frame query neither copies nor parses text;
    // claims update it as they store it.
    std::optional<double> ClaimMoment();
    int CurrentIndex() const;

    const Authored authored_{};
    const void* claimStore_ = nullptr;  // the store the kept claim was read from
    std::optional<double> claimMoment_;
};

}  // namespace Tindrel
