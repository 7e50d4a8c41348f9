#pragma once

#include "src/services/LeaderboardParams.h"

namespace Tindrel {

// Orders leaderboard rows highest level first.
class LeaderboardComparer {
public:
    // 1 when dataX's level is lower than dataY's, -1 when higher, 0 when equal.
    static int Compare(const LeaderboardParams& dataX, const LeaderboardParams& dataY) {
        if (dataX.Level < dataY.Level) return 1;
        if (dataX.Level > dataY.Level) return -1;
        return 0;
    }
    // For the standard sorts: whether dataX comes before dataY.
    bool operator()(const LeaderboardParams& dataX, const LeaderboardParams& dataY) const {
        return Compare(dataX, dataY) < 0;
    }
};

}  // namespace Tindrel
