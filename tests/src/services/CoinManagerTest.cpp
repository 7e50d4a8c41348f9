#include "src/services/CoinManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/HubFixture.h"
#include "src/services/SoundManager.h"

namespace Tindrel {
namespace {

class CoinManagerTest : public HubFixture {};

enum class Kind { IncreaseTotal, IncreaseCollected, RemoveTotal };

TEST_F(CoinManagerTest, CountingRoutinesEndExactlyOnTheirEndValueAtAnyFrameRate) {
    struct Case {
        Kind kind;
        float fps;
        int start, amount;
        float delay;
        int end;
    };
    const std::vector<Case> cases = {
        {Kind::IncreaseTotal, 30, 100, 40, 0.25f, 140},
        {Kind::IncreaseTotal, 144, 100, 40, 0.25f, 140},
        {Kind::RemoveTotal, 30, 1000, 300, 0.15f, 700},
        {Kind::RemoveTotal, 144, 1000, 300, 0.15f, 700},
        {Kind::IncreaseCollected, 30, 17, 17, 0.5f, 34},
        {Kind::IncreaseCollected, 144, 17, 17, 0.5f, 34},
        // A frame longer than the whole count (after a pause) writes the end value on its first step.
        {Kind::IncreaseTotal, 2, 5, 999, 0, 1004},
        // Nothing to add: still waits, still counts, ends where it began.
        {Kind::IncreaseCollected, 144, 9, 0, 0.1f, 9},
    };
    ServicesManager* hub = SpawnHub();
    CoinManager* coins = hub->CoinManager();
    engine::AudioSource* sounds = SoundSource(hub);
    for (const Case& c : cases) {
        const std::string label =
            "case ending " + std::to_string(c.end) + " at " + std::to_string(c.fps) + " fps";
        const float dt = 1.f / c.fps;
        Step(1, dt);
        const bool total = c.kind != Kind::IncreaseCollected;
        if (total)
            coins->SetTotalCoins(c.start);
        else
            coins->SetCollectedCoins(c.start);
        const auto value = [&] { return total ? coins->ShownTotalCoins() : coins->ShownCollectedCoins(); };

        const int soundsBefore = sounds->oneShotCount();
        if (c.kind == Kind::IncreaseTotal) coins->IncreaseTotalCoins(c.amount, c.delay);
        if (c.kind == Kind::IncreaseCollected) coins->IncreaseCollectedCoins(c.amount, c.delay);
        if (c.kind == Kind::RemoveTotal) coins->RemoveTotalCoins(c.amount, c.delay);
        // The counter, and for the total the store, hold the end value at once; only the shown one counts.
        EXPECT_EQ(total ? coins->TotalCoins() : coins->CollectedCoins(), c.end) << label;
        if (total) {
            EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), c.end) << label;
        }
        // The rewarded clip plays before the delay; removing plays nothing.
        const bool rewarded = c.kind != Kind::RemoveTotal;
        EXPECT_EQ(sounds->oneShotCount() - soundsBefore, rewarded ? 1 : 0) << label;
        if (rewarded) {
            EXPECT_EQ(sounds->oneShots().back().clip, hub->SoundManager()->Rewarded()) << label;
        }

        const float runTime =
            c.kind == Kind::RemoveTotal ? CoinManager::kRemoveTime : CoinManager::kIncreaseTime;
        const bool rising = c.end >= c.start;
        int previous = c.start;
        float elapsed = 0;
        float reachedAt = -1;
        std::set<int> values;
        while (elapsed < c.delay + runTime + 0.5f) {
            Step(1, dt);
            elapsed += dt;
            const int now = value();
            if (elapsed < c.delay - 1e-4f) {
                EXPECT_EQ(now, c.start) << label << ": moved during the delay";
            }
            EXPECT_TRUE(rising ? now >= previous : now <= previous) << label << ": went back at " << elapsed;
            if (now == c.end && reachedAt < 0) reachedAt = elapsed;
            values.insert(now);
            previous = now;
        }
        EXPECT_EQ(value(), c.end) << label;
        EXPECT_EQ(total ? coins->TotalCoins() : coins->CollectedCoins(), c.end) << label;
        // Reached after the delay plus the count, give or take a frame each.
        EXPECT_LE(reachedAt, c.delay + std::max(runTime, dt) + 2 * dt + 1e-4f) << label;
        // At a frame rate the eye can follow, it counts rather than jumps.
        if (c.amount >= 17 && dt < runTime / 3) {
            EXPECT_GE(values.size(), 4u) << label;
        }
    }
}

// Counts that overlap (a purchase right after another, a claim during a doubling) each keep their
// whole change, and the screen ends on the sum; an immediate write shows at once and ends the counts.
TEST_F(CoinManagerTest, OverlappingCountsAddUpAndAnImmediateWriteEndsThem) {
    ServicesManager* hub = SpawnHub();
    CoinManager* coins = hub->CoinManager();
    Step(1, 1.f / 60);
    coins->SetTotalCoins(700);
    coins->RemoveTotalCoins(200, 0.15f);
    StepFor(0.2f);
    coins->RemoveTotalCoins(300, 0.15f);
    coins->IncreaseTotalCoins(50, 0.f);
    EXPECT_EQ(coins->TotalCoins(), 250);
    EXPECT_GT(coins->ShownTotalCoins(), 250);
    StepFor(0.6f);
    EXPECT_EQ(coins->ShownTotalCoins(), 250);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), 250);

    coins->SetCollectedCoins(12);
    coins->IncreaseCollectedCoins(12, 0.75f);
    StepFor(0.3f);
    EXPECT_EQ(coins->ShownCollectedCoins(), 12);
    coins->SetCollectedCoins(0);  // a new run starts before the doubling has counted up
    EXPECT_EQ(coins->ShownCollectedCoins(), 0);
    StepFor(1.f);
    EXPECT_EQ(coins->CollectedCoins(), 0);
    EXPECT_EQ(coins->ShownCollectedCoins(), 0);
}

TEST_F(CoinManagerTest, ThePurseLivesInTheSettingsStoreAndTheRunsCoinsDoNot) {
    const std::string path = store_->path();
    CoinManager* coins = scene().CreateObject("Coins")->AddComponent<CoinManager>(
        CoinManager::Authored{.initialCoins = 70, .minRewardedCoins = 100, .maxRewardedCoins = 150});
    EXPECT_EQ(coins->TotalCoins(), 70);
    EXPECT_FALSE(store_->HasKey(PlayerPrefsKeys::PPK_TOTAL_COINS)) << "reading stored something";

    coins->SetTotalCoins(0);
    EXPECT_EQ(coins->TotalCoins(), 0) << "the initial coins count only while nothing is stored";
    coins->SetTotalCoins(-25);  // as a hand-edited store might hold
    coins->AddCollectedCoins(3);
    coins->AddCollectedCoins(4);
    EXPECT_EQ(coins->CollectedCoins(), 7);

    // A new store on the same file, as at the next start of the game.
    engine::SettingsStore::SetCurrent(nullptr);
    store_ = std::make_unique<engine::SettingsStore>(path);
    engine::SettingsStore::SetCurrent(store_.get());
    CoinManager* next = scene().CreateObject("NextStart")->AddComponent<CoinManager>(CoinManager::Authored{});
    EXPECT_EQ(next->TotalCoins(), 0) << "a negative purse is used as empty";
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), -25) << "reading stored something";
    EXPECT_EQ(next->CollectedCoins(), 0);
}

TEST_F(CoinManagerTest, RewardedCoinsAreMultiplesOfFiveBelowTheMaximum) {
    CoinManager* coins = scene().CreateObject("Coins")->AddComponent<CoinManager>(CoinManager::Authored{});
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(coins->GetRewardedCoins());
    std::set<int> expected;
    for (int v = 100; v < 150; v += 5) expected.insert(v);
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace Tindrel
