#include "src/services/DailyRewardManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/prefs/SettingsStore.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/ScreenControl.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

std::optional<double> MomentOf(const DailyRewardManager::DayTime& t) {
    return engine::LocalClock::FromLocal(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

DailyRewardManager::DailyRewardManager(Authored authored) : authored_(std::move(authored)) {}

void DailyRewardManager::Start() {
    engine::SettingsStore* store = ServiceLinks::Store();
    if (!store) return;
    if (!store->HasKey(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX))
        store->SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
    if (!store->HasKey(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD))
        store->SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
}

std::optional<DailyRewardManager::DayTime> DailyRewardManager::ParseDayTime(std::string_view text) {
    int fields[6];
    size_t count = 0;
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        if (count == 6) return std::nullopt;
        const auto [next, ec] = std::from_chars(p, end, fields[count]);
        if (ec != std::errc() || next == p) return std::nullopt;
        ++count;
        if (next == end) break;
        if (*next != ':') return std::nullopt;
        p = next + 1;
    }
    if (count != 6) return std::nullopt;
    const DayTime t{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!engine::LocalClock::IsValid(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

std::string DailyRewardManager::FormatDayTime(const DayTime& t) {
    char text[80];
    std::snprintf(text, sizeof text, "%d:%d:%d:%d:%d:%d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::optional<double> DailyRewardManager::ClaimMoment() {
    const engine::SettingsStore* store = ServiceLinks::Store();
    if (store != claimStore_) {
        claimStore_ = store;
        claimMoment_.reset();
        if (store && store->HasKey(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD)) {
            const std::string text = store->GetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD);
            if (const std::optional<DayTime> t = ParseDayTime(text)) {
                claimMoment_ = MomentOf(*t);
            } else {
                // Counts as no claim: the reward is there to take, and the next claim writes a good value.
                engine::Log::Say(
                    "the stored time of the latest daily reward \"%s\" is unreadable; "
                    "the reward is available",
                    text.c_str());
            }
        }
    }
    return claimMoment_;
}

int DailyRewardManager::TimeRemainsTillNextReward() {
    engine::SettingsStore* store = ServiceLinks::Store();
    if (!store) return 0;
    if (const std::optional<double> claim = ClaimMoment()) {
        const double elapsed = engine::LocalClock::NowSecondsSinceEpoch() - *claim;
        // In floating point first: a clock years away must not overflow the int.
        const double remaining = std::trunc(kSecondsPerDay - elapsed);
        if (remaining > kSecondsPerDay) return kSecondsPerDay;  // the clock is earlier than the claim
        if (remaining > 0) return static_cast<int>(remaining);
    }
    // Available: after the cycle's last day it starts again at the first.
    if (store->GetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0) == 1) {
        {
            const engine::SettingsStore::Batch restart(store);
            store->SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, 0);
            store->SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0);
        }
        if (ScreenControl* screens = ServiceLinks::Screens()) screens->RefreshDailyRewardItems();
    }
    return 0;
}

int DailyRewardManager::CurrentIndex() const {
    const engine::SettingsStore* store = ServiceLinks::Store();
    const int stored =
        store ? store->GetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, 0) : 0;
    // Index L means the cycle is done and its restart is due; anything outside the cycle (a damaged
    // store, a shorter cycle in a new version) is read as its start too.
    return stored >= 0 && static_cast<size_t>(stored) < authored_.dailyRewardConfigurations.size() ? stored
                                                                                                   : 0;
}

int DailyRewardManager::GetCoinAmountOfCurrentDailyReward() const {
    if (authored_.dailyRewardConfigurations.empty()) return 0;
    return authored_.dailyRewardConfigurations[static_cast<size_t>(CurrentIndex())].CoinAmount();
}

void DailyRewardManager::HandleClaimedCurrentDailyReward() {
    engine::SettingsStore* store = ServiceLinks::Store();
    if (!store) return;
    const engine::LocalDateTime now = engine::LocalClock::Now();
    const DayTime claimed{now.year, now.month, now.day, now.hour, now.minute, now.second};
    // One commit, joined by the caller's when it pays the coins in the same one.
    const engine::SettingsStore::Batch claim(store);
    store->SetString(PlayerPrefsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD, FormatDayTime(claimed));
    claimStore_ = store;
    claimMoment_ = MomentOf(claimed);

    // The day claimed is the one whose coins were reported, so a claim made before the cycle's restart
    // was noticed counts as the first day rather than running past the last.
    const int index = CurrentIndex() + 1;
    store->SetInt(PlayerPrefsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX, index);
    const bool last = static_cast<size_t>(index) >= authored_.dailyRewardConfigurations.size();
    store->SetInt(PlayerPrefsKeys::PPK_IS_CLAIMED_LAST_REWARD, last ? 1 : 0);
}

}  // namespace Tindrel
