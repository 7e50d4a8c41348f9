#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "src/model/DayType.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Tindrel {

// One day tile of the daily reward screen: "DAY n", the day's coins and the claimed marker. The
// label doubles as the tile's day number, read back from its last character.
class DailyRewardItemController : public engine::Behaviour {
public:
    struct Authored {
        engine::Text* rewardDayTxt = nullptr;
        engine::Text* rewardedCoinTxt = nullptr;
        engine::SceneObject* claimedPanel = nullptr;
    };

    explicit DailyRewardItemController(const Authored& authored) : authored_(authored) {}

    // "DAY " and the digit after the value's underscore (DAY_3 gives "DAY 3"), and the coins.
    void OnSetup(DayType dayType, int rewardedCoins);
    // Shows the marker while the tile's day is among the days claimed in the current cycle.
    void HandleClaimedPanel();

    // The day number at the end of a label ("DAY 3" gives 3); 0 when the label does not end in a digit.
    static int DayNumberOf(std::string_view label);

private:
    const Authored authored_{};
};

}  // namespace Tindrel
