#pragma once

#include "engine/core/RecordReader.h"
#include "src/model/DayType.h"

namespace Tindrel {

// One day of the daily-reward cycle: which day it is and the coins it gives.
class DailyRewardConfiguration {
public:
    DailyRewardConfiguration() = default;
    DailyRewardConfiguration(Tindrel::DayType dayType, int coinAmount)
        : dayType(dayType), coinAmount(coinAmount) {}

    Tindrel::DayType DayType() const { return dayType; }
    int CoinAmount() const { return coinAmount; }

    void Read(engine::RecordReader& reader);

private:
    Tindrel::DayType dayType = Tindrel::DayType::DAY_1;
    int coinAmount = 0;
};

}  // namespace Tindrel
