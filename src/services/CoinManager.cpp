#include "src/services/CoinManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/EasyType.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

int SaturatedSum(int a, int b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Nearest integer, halves to the even neighbour (the default rounding mode), pinned to the int range.
int RoundToInt(float value) {
    constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float kHigh = 2147483520.f;  // the largest float below 2^31
    return static_cast<int>(std::lrint(std::clamp(value, kLow, kHigh)));
}

}  // namespace

CoinManager::CoinManager(const Authored& authored) : authored_(authored) {}

int CoinManager::TotalCoins() const { return StoredValues::Coins(authored_.initialCoins); }

void CoinManager::SetTotalCoins(int amount) {
    Write(Counter::Total, amount);
    ShowAtOnce(Counter::Total);
}

void CoinManager::SetCollectedCoins(int amount) {
    collectedCoins = amount;
    ShowAtOnce(Counter::Collected);
}

void CoinManager::OnDisable() {
    ShowAtOnce(Counter::Total);
    ShowAtOnce(Counter::Collected);
}

void CoinManager::AddCollectedCoins(int amount) { collectedCoins = SaturatedSum(collectedCoins, amount); }

int CoinManager::GetRewardedCoins() const {
    return engine::Random::Range(authored_.minRewardedCoins, authored_.maxRewardedCoins) / 5 * 5;
}

void CoinManager::IncreaseTotalCoins(int amount, float delay) {
    StartCoroutine(CRIncreaseTotalCoins(amount, delay));
}

void CoinManager::IncreaseCollectedCoins(int amount, float delay) {
    StartCoroutine(CRIncreaseCollectedCoins(amount, delay));
}

void CoinManager::RemoveTotalCoins(int amount, float delay) {
    StartCoroutine(CRRemoveTotalCoins(amount, delay));
}

engine::Routine CoinManager::CRIncreaseTotalCoins(int amount, float delay) {
    return CRCountCoins(Counter::Total, amount, delay, kIncreaseTime, true);
}

engine::Routine CoinManager::CRIncreaseCollectedCoins(int amount, float delay) {
    return CRCountCoins(Counter::Collected, amount, delay, kIncreaseTime, true);
}

engine::Routine CoinManager::CRRemoveTotalCoins(int amount, float delay) {
    // Negated without overflow: the smallest int removes as much as the largest adds, plus one.
    const int change = amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
    return CRCountCoins(Counter::Total, change, delay, kRemoveTime, false);
}

engine::Routine CoinManager::CRCountCoins(Counter counter, int change, float delay, float runTime,
                                          bool playRewarded) {
    if (playRewarded) ServiceLinks::PlaySound(&SoundManager::Rewarded);
    // The end value first, before anything counts: the whole change is kept and judged from here on.
    const int start = Read(counter);
    Write(counter, SaturatedSum(start, change));
    const int end = Read(counter);  // the start again when there is no store to keep the total
    Unshown& unshown = unshown_[static_cast<int>(counter)];
    const unsigned generation = unshown.generation;
    int64_t left = int64_t{end} - start;
    unshown.amount += left;

    co_await engine::WaitForSeconds(delay);
    const auto from = static_cast<float>(start);
    const auto span = static_cast<float>(end) - from;
    for (float t = 0; t < runTime;) {
        if (unshown.generation != generation) co_return;
        t += engine::Time::deltaTime();
        const float x = std::min(t / runTime, 1.f);
        const float eased = std::clamp(EasyType::EaseOutQuad(x), 0.f, 1.f);
        // The final step shows the end value itself: as a float sum it may be off for large totals.
        const int shown = x >= 1 ? end : RoundToInt(from + span * eased);
        const int64_t stillLeft = int64_t{end} - shown;
        unshown.amount -= left - stillLeft;
        left = stillLeft;
        co_await engine::NextFrame();
    }
}

int CoinManager::Read(Counter counter) const {
    return counter == Counter::Total ? TotalCoins() : collectedCoins;
}

void CoinManager::Write(Counter counter, int value) {
    if (counter == Counter::Collected) {
        collectedCoins = value;
    } else if (engine::SettingsStore* store = ServiceLinks::Store()) {
        store->SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, value);
    }
}

int CoinManager::Shown(Counter counter) const {
    const int64_t shown = int64_t{Read(counter)} - unshown_[static_cast<int>(counter)].amount;
    return static_cast<int>(
        std::clamp<int64_t>(shown, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CoinManager::ShowAtOnce(Counter counter) {
    Unshown& unshown = unshown_[static_cast<int>(counter)];
    unshown.amount = 0;
    ++unshown.generation;
}

}  // namespace Tindrel
