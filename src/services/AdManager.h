#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "src/model/BannerAdType.h"
#include "src/model/IngameState.h"
#include "src/model/RewardedAdType.h"
#include "src/model/StateEvent.h"
#include "src/services/InterstitialAdConfiguration.h"

namespace Tindrel {

class AdNetworkController;

// The advertising policy, one of the hub's services: which network serves each kind, when an
// interstitial follows a run state, and what a watched rewarded advertisement grants. The rest of
// the game talks to this only; the network itself is behind the AdNetworkController. It counts run
// states for the whole application run (the countdowns are never stored).
class AdManager : public engine::Behaviour {
public:
    struct Authored {
        Tindrel::BannerAdType bannerAdType = BannerAdType::NONE;
        float delayTimeWhenShowingBannerAd = 0.5f;
        std::vector<InterstitialAdConfiguration> listInterstitialAdConfiguration;
        float delayTimeWhenShowingRewardedAd = 0.25f;
        float delayTimeWhenRewardingCoins = 0.5f;
        std::vector<RewardedAdType> listRewardedAdType;
        AdNetworkController* adNetworkController = nullptr;
    };

    explicit AdManager(Authored authored);

    // True at the first AD_NETWORK entry of listRewardedAdType whose network has one ready (and
    // that network becomes readyAdType); a failed query asks the network for a fresh one.
    bool IsRewardedAdReady();
    // Shows the rewarded advertisement of readyAdType after delayTimeWhenShowingRewardedAd.
    void ShowRewardedAd();
    // From the controller, on the main thread: the rewarded advertisement closed, watched or not.
    // The outcome is handled in the next per-frame step.
    void OnRewardedAdClosed(bool isCompleted);

    Tindrel::BannerAdType BannerAdType() const { return authored_.bannerAdType; }
    float DelayTimeWhenShowingBannerAd() const { return authored_.delayTimeWhenShowingBannerAd; }
    const std::vector<InterstitialAdConfiguration>& ListInterstitialAdConfiguration() const {
        return authored_.listInterstitialAdConfiguration;
    }
    float DelayTimeWhenShowingRewardedAd() const { return authored_.delayTimeWhenShowingRewardedAd; }
    float DelayTimeWhenRewardingCoins() const { return authored_.delayTimeWhenRewardingCoins; }
    const std::vector<RewardedAdType>& ListRewardedAdType() const { return authored_.listRewardedAdType; }
    Tindrel::AdNetworkController* AdNetworkController() const { return authored_.adNetworkController; }
    const std::vector<int>& ListIngameStateAmount() const { return listIngameStateAmount; }
    RewardedAdType ReadyAdType() const { return readyAdType; }
    bool IsCalledback() const { return isCalledback; }
    bool IsRewarded() const { return isRewarded; }

    // For the run report; never reset while the application runs. Full-screen advertisements that
    // appeared, and watched rewarded advertisements that granted something.
    int AdsShown() const;
    int RewardsGranted() const { return rewardsGranted; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The run state changed: count it against every rule that names it.
    void OnIngameStateChanged(IngameState state);
    // What a closed rewarded advertisement grants, by the screen on show and the run's state.
    void HandleRewardedOutcome(bool rewarded);

    const Authored authored_{};
    std::vector<int> listIngameStateAmount;
    RewardedAdType readyAdType = RewardedAdType::AD_NETWORK;
    bool isCalledback = false;
    bool isRewarded = false;
    StateEvent<IngameState>::Handle stateHandle = 0;
    int rewardsGranted = 0;
};

}  // namespace Tindrel
