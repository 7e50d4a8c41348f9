#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdSize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine::ads

namespace Tindrel {

// Wraps the advertising network: initialises it when created, keeps one interstitial and one
// rewarded advertisement loaded, shows them, loads the banner. The network calls back on its own
// thread; every callback here only hands its work to the network's main-thread executor, so all
// state changes on the main thread. Lives on the hub, so what it holds survives scene loads.
class AdNetworkController : public engine::Behaviour {
public:
    struct Authored {
        // Ad unit identifiers in the network's "ca-app-pub-<publisher>/<unit>" form.
        std::string androidBannerID;
        std::string androidInterstitialAdID;
        std::string androidRewardedAdID;
        engine::ads::AdPosition bannerPosition = engine::ads::AdPosition::Bottom;
    };

    explicit AdNetworkController(Authored authored);

    void ShowBannerAd(float delay) { StartCoroutine(CRLoadAndShowBanner(delay)); }
    void HideBannerAd();

    // False while the network is not initialised; else true when one is held and can be shown,
    // otherwise a fresh one is asked for and the answer is false.
    bool IsInterstitialAdReady();
    void LoadInterstitialAd();
    void ShowInterstitialAd(float delay) { StartCoroutine(CRShowInterstitialAd(delay)); }

    bool IsRewardedAdReady();
    void LoadRewardedAd();
    void ShowRewardedAd(float delay) { StartCoroutine(CRShowRewardedAd(delay)); }

    // Waits the delay (game time) and for the network; then replaces the banner with a new one.
    engine::Routine CRLoadAndShowBanner(float delay);
    // Waits the delay (game time); shows the held interstitial, or asks for one.
    engine::Routine CRShowInterstitialAd(float delay);
    // Waits the delay (real time); shows the held rewarded advertisement, or asks for one.
    engine::Routine CRShowRewardedAd(float delay);

    const std::string& AndroidBannerID() const { return authored_.androidBannerID; }
    const std::string& AndroidInterstitialAdID() const { return authored_.androidInterstitialAdID; }
    const std::string& AndroidRewardedAdID() const { return authored_.androidRewardedAdID; }
    engine::ads::AdPosition BannerPosition() const { return authored_.bannerPosition; }
    bool IsInitializeCompleted() const { return isInitializeCompleted; }
    bool IsCompletedRewardedAd() const { return isCompletedRewardedAd; }
    const std::shared_ptr<engine::ads::BannerView>& BannerView() const { return bannerView; }
    const std::shared_ptr<engine::ads::InterstitialAd>& InterstitialAd() const { return interstitialAd; }
    const std::shared_ptr<engine::ads::RewardedAd>& RewardedAd() const { return rewardedAd; }
    // Full-screen advertisements (either kind) that appeared on screen.
    int AdsShown() const { return adsShown; }

    void Awake() override;
    void OnDestroy() override;

private:
    const Authored authored_{};
    std::shared_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    bool isInitializeCompleted = false;
    bool isCompletedRewardedAd = false;
    int adsShown = 0;
};

}  // namespace Tindrel
