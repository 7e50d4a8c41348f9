#include "src/services/AdManager.h"

#include <algorithm>

#include "src/model/IngameStateChanged.h"
#include "src/services/AdNetworkController.h"
#include "src/services/CoinManager.h"
#include "src/services/RunControl.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

AdManager::AdManager(Authored authored) : authored_(std::move(authored)) {}

bool AdManager::IsRewardedAdReady() {
    for (RewardedAdType type : authored_.listRewardedAdType) {
        if (type != RewardedAdType::AD_NETWORK) continue;  // no other network is built in
        if (authored_.adNetworkController && authored_.adNetworkController->IsRewardedAdReady()) {
            readyAdType = RewardedAdType::AD_NETWORK;
            return true;
        }
    }
    return false;
}

void AdManager::ShowRewardedAd() {
    if (readyAdType == RewardedAdType::AD_NETWORK && authored_.adNetworkController)
        authored_.adNetworkController->ShowRewardedAd(authored_.delayTimeWhenShowingRewardedAd);
}

void AdManager::OnRewardedAdClosed(bool isCompleted) {
    isCalledback = true;
    isRewarded = isCompleted;
}

int AdManager::AdsShown() const {
    return authored_.adNetworkController ? authored_.adNetworkController->AdsShown() : 0;
}

void AdManager::OnEnable() {
    stateHandle = IngameStateChanged.Subscribe([this](IngameState s) { OnIngameStateChanged(s); });
}

void AdManager::OnDisable() {
    IngameStateChanged.Unsubscribe(stateHandle);
    stateHandle = 0;
}

void AdManager::Start() {
    listIngameStateAmount.clear();
    for (const InterstitialAdConfiguration& rule : authored_.listInterstitialAdConfiguration)
        listIngameStateAmount.push_back(rule.IngameStateAmountWhenShowingAd());
    if (authored_.bannerAdType == BannerAdType::AD_NETWORK && authored_.adNetworkController)
        authored_.adNetworkController->ShowBannerAd(authored_.delayTimeWhenShowingBannerAd);
}

void AdManager::Update() {
    if (!isCalledback) return;
    isCalledback = false;
    HandleRewardedOutcome(isRewarded);
}

void AdManager::OnIngameStateChanged(IngameState state) {
    // A state raised before the first frame (before the countdowns exist) counts for no rule.
    const size_t rules =
        std::min(listIngameStateAmount.size(), authored_.listInterstitialAdConfiguration.size());
    for (size_t i = 0; i < rules; ++i) {
        const InterstitialAdConfiguration& rule = authored_.listInterstitialAdConfiguration[i];
        if (state != rule.IngameStateWhenShowingAd()) continue;
        // Below 1 the countdown never reaches 0 again: such a rule never shows anything.
        if (--listIngameStateAmount[i] != 0) continue;
        listIngameStateAmount[i] = rule.IngameStateAmountWhenShowingAd();
        for (InterstitialAdType type : rule.ListInterstitialAdType()) {
            if (type != InterstitialAdType::AD_NETWORK || !authored_.adNetworkController) continue;
            if (authored_.adNetworkController->IsInterstitialAdReady()) {
                authored_.adNetworkController->ShowInterstitialAd(rule.DelayTimeWhenShowingAd());
                break;
            }
        }
    }
}

void AdManager::HandleRewardedOutcome(bool rewarded) {
    const std::optional<ViewType> active = ServiceLinks::ActiveView();
    CoinManager* coins = ServiceLinks::Coins();
    // The run exists only in a run's scene; its state is read only where it matters.
    RunControl* run = ServiceLinks::Run();
    const bool waitingForRevive = run && run->IngameState() == IngameState::Ingame_Revive;

    if (!rewarded) {
        if (active == ViewType::REVIVE_VIEW && waitingForRevive) run->GameOver();
        return;
    }
    if (active == ViewType::DAILY_REWARD_VIEW) {
        if (!coins) return;
        coins->IncreaseTotalCoins(coins->GetRewardedCoins(), authored_.delayTimeWhenRewardingCoins);
        ++rewardsGranted;
    } else if (waitingForRevive) {
        run->SetContinueGame();
        ++rewardsGranted;
    } else if (coins) {
        // Adding the run's coins to themselves doubles them.
        const int collected = coins->CollectedCoins();
        coins->IncreaseCollectedCoins(collected, authored_.delayTimeWhenRewardingCoins);
        if (collected > 0) ++rewardsGranted;
    }
}

}  // namespace Tindrel
