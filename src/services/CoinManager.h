#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Tindrel {

// The player's coin purse: the total, kept in the settings store, and the coins of the current run,
// kept in memory. The counting routines move a counter to its new value over a fraction of a second
// so that screens showing it every frame count up or down; they run on this (persistent) object, so
// a count under way survives a scene load. A stored total below 0 (a hand-edited store) is read as 0.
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
    // Stores the value at once.
    void SetTotalCoins(int amount);
    int InitialCoins() const { return initialCoins; }
    int CollectedCoins() const { return collectedCoins; }
    void SetCollectedCoins(int amount) { collectedCoins = amount; }
    void AddCollectedCoins(int amount);

    // A reward drawn from minRewardedCoins (inclusive) to maxRewardedCoins (exclusive), rounded down
    // to a multiple of 5.
    int GetRewardedCoins() const;

    // Start the routines below on this object.
    void IncreaseTotalCoins(int amount, float delay);
    void IncreaseCollectedCoins(int amount, float delay);
    void RemoveTotalCoins(int amount, float delay);

    // Each plays its sound at once (the rewarded clip for the increases), waits `delay` seconds of
    // game time, reads the counter and eases it to its end value; the last step writes exactly the end
    // value, whatever the frame rate.
    engine::Routine CRIncreaseTotalCoins(int amount, float delay);
    engine::Routine CRIncreaseCollectedCoins(int amount, float delay);
    engine::Routine CRRemoveTotalCoins(int amount, float delay);

private:
    enum class Counter { Total, Collected };

    engine::Routine CRCountCoins(Counter counter, int change, float delay, float runTime, bool playRewarded);
    int Read(Counter counter) const;
    void Write(Counter counter, int value);

    int initialCoins = 0;
    int minRewardedCoins = 100;
    int maxRewardedCoins = 150;
    int collectedCoins = 0;
};

}  // namespace Tindrel
