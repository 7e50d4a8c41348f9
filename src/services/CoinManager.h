#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Tindrel {

// The player's coin purse: the total, kept in the settings store, and the coins of the current run,
// kept in memory. The counting routines give a counter its end value at once (the total in one store
// commit, together with whatever the caller's store batch holds), so quitting during a count loses
// nothing and every judgment sees the whole change; only the value the screens show counts up or down
// to it over a fraction of a second. They run on this (persistent) object, so a count under way
// survives a scene load. A stored total below 0 (a hand-edited store) is read as 0.
class CoinManager : public engine::Behaviour {
public:
    struct Authored {
        int initialCoins = 0;  // the total while nothing is stored
        int minRewardedCoins = 100;
        int maxRewardedCoins = 150;  // exclusive
    };

    static constexpr float kIncreaseTime = 0.25f;
    static constexpr float kRemoveTime = 0.15f;

    CoinManager() = default;
    explicit CoinManager(const Authored& authored);

    // The stored total (never below 0), or initialCoins while nothing is stored; reading never stores.
    int TotalCoins() const;
    // Stores the value at once; it shows at once too, ending any count of the total.
    void SetTotalCoins(int amount);
    int InitialCoins() const { return authored_.initialCoins; }
    int CollectedCoins() const { return collectedCoins; }
    // Shows at once, ending any count of the run's coins.
    void SetCollectedCoins(int amount);
    void AddCollectedCoins(int amount);

    // The counters as the screens show them: the value less what running counts have yet to show.
    int ShownTotalCoins() const { return Shown(Counter::Total); }
    int ShownCollectedCoins() const { return Shown(Counter::Collected); }

    // A reward drawn from minRewardedCoins (inclusive) to maxRewardedCoins (exclusive), rounded down
    // to a multiple of 5.
    int GetRewardedCoins() const;

    // Start the routines below on this object.
    void IncreaseTotalCoins(int amount, float delay);
    void IncreaseCollectedCoins(int amount, float delay);
    void RemoveTotalCoins(int amount, float delay);

    // Each plays its sound at once (the rewarded clip for the increases) and gives the counter its end
    // value, then waits `delay` seconds of game time and eases the shown value to it; the last step
    // shows exactly the end value, whatever the frame rate. Counts of one counter add up.
    engine::Routine CRIncreaseTotalCoins(int amount, float delay);
    engine::Routine CRIncreaseCollectedCoins(int amount, float delay);
    engine::Routine CRRemoveTotalCoins(int amount, float delay);

    // A count stopped with this object shows nothing more.
    void OnDisable() override;

private:
    enum class Counter { Total, Collected };

    // What the counts of one counter have yet to show. An immediate write starts a new generation,
    // which the counts of older ones leave alone.
    struct Unshown {
        int64_t amount = 0;
        unsigned generation = 0;
    };

    engine::Routine CRCountCoins(Counter counter, int change, float delay, float runTime, bool playRewarded);
    int Read(Counter counter) const;
    void Write(Counter counter, int value);
    int Shown(Counter counter) const;
    void ShowAtOnce(Counter counter);

    const Authored authored_{};
    int collectedCoins = 0;
    Unshown unshown_[2];
};

}  // namespace Tindrel
