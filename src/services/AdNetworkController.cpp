#include "src/services/AdNetworkController.h"

#include <optional>
#include <utility>

#include "engine/ads/AdSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Ref.h"
#include "src/services/AdManager.h"
#include "src/services/ServiceLinks.h"

namespace Tindrel {

namespace {

using engine::ads::AdSdk;

// A callback for the network's thread that does nothing there but hand `work` to the main thread,
// where it runs on the controller if the controller still exists. Made on the main thread.
template <class Work>
auto HandOver(AdSdk* sdk, AdNetworkController* controller, Work work) {
    return [sdk, self = engine::Ref<AdNetworkController>(controller), work](const auto&... args) {
        sdk->ExecuteInUpdate([self, work, ... args = args] {
            if (AdNetworkController* c = self.get()) work(*c, args...);
        });
    };
}

}  // namespace

AdNetworkController::AdNetworkController(Authored authored) : authored_(std::move(authored)) {}

void AdNetworkController::Awake() {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;  // no network in this build of the world: nothing is ever ready
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->Initialize(HandOver(sdk, this, [](AdNetworkController& c, const engine::ads::InitializationStatus&) {
        c.isInitializeCompleted = true;
        c.LoadInterstitialAd();
        c.LoadRewardedAd();
    }));
}

void AdNetworkController::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    if (rewardedAd) rewardedAd->Destroy();
    bannerView.reset();
    interstitialAd.reset();
    rewardedAd.reset();
}

void AdNetworkController::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

bool AdNetworkController::IsInterstitialAdReady() {
    if (!isInitializeCompleted) return false;
    if (interstitialAd && interstitialAd->CanShowAd()) return true;
    LoadInterstitialAd();
    return false;
}

bool AdNetworkController::IsRewardedAdReady() {
    if (!isInitializeCompleted) return false;
    if (rewardedAd && rewardedAd->CanShowAd()) return true;
    LoadRewardedAd();
    return false;
}

void AdNetworkController::LoadInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    engine::ads::InterstitialAd::Load(
        authored_.androidInterstitialAdID, engine::ads::AdRequest::Default(),
        HandOver(sdk, this,
                 [sdk](AdNetworkController& c, const std::shared_ptr<engine::ads::InterstitialAd>& ad,
                       const std::optional<engine::ads::AdError>& error) {
                     if (error || !ad) return;  // not retried: the next query or show asks again
                     // Two loads may be under way at once: the newest answer is the one held.
                     if (c.interstitialAd) c.interstitialAd->Destroy();
                     c.interstitialAd = ad;
                     ad->OnAdFullScreenContentOpened.Subscribe(
                         HandOver(sdk, &c, [](AdNetworkController& cc) { ++cc.adsShown; }));
                     ad->OnAdFullScreenContentClosed.Subscribe(
                         HandOver(sdk, &c, [](AdNetworkController& cc) { cc.LoadInterstitialAd(); }));
                 }));
}

void AdNetworkController::LoadRewardedAd() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    engine::ads::RewardedAd::Load(
        authored_.androidRewardedAdID, engine::ads::AdRequest::Default(),
        HandOver(sdk, this,
                 [sdk](AdNetworkController& c, const std::shared_ptr<engine::ads::RewardedAd>& ad,
                       const std::optional<engine::ads::AdError>& error) {
                     if (error || !ad) return;
                     if (c.rewardedAd) c.rewardedAd->Destroy();
                     c.rewardedAd = ad;
                     ad->OnAdFullScreenContentOpened.Subscribe(
                         HandOver(sdk, &c, [](AdNetworkController& cc) { ++cc.adsShown; }));
                     ad->OnAdFullScreenContentFailed.Subscribe(
                         HandOver(sdk, &c, [](AdNetworkController& cc, const engine::ads::AdError&) {
                             cc.isCompletedRewardedAd = false;
                             cc.LoadRewardedAd();
                         }));
                     ad->OnAdPaid.Subscribe(
                         HandOver(sdk, &c, [](AdNetworkController& cc, const engine::ads::AdValue&) {
                             cc.isCompletedRewardedAd = true;
                         }));
                     ad->OnAdFullScreenContentClosed.Subscribe(HandOver(sdk, &c, [](AdNetworkController& cc) {
                         if (AdManager* ads = ServiceLinks::Ads())
                             ads->OnRewardedAdClosed(cc.isCompletedRewardedAd);
                         cc.isCompletedRewardedAd = false;
                         cc.LoadRewardedAd();
                     }));
                 }));
}

engine::Routine AdNetworkController::CRLoadAndShowBanner(float delay) {
    co_await engine::WaitForSeconds(delay);
    while (!isInitializeCompleted) co_await engine::NextFrame();
    if (bannerView) bannerView->Destroy();
    bannerView = engine::ads::BannerView::Create(
        authored_.androidBannerID,
        engine::ads::AdSize::CurrentOrientationAnchoredAdaptive(engine::ads::AdSize::kFullWidth),
        authored_.bannerPosition);
    bannerView->LoadAd(engine::ads::AdRequest::Default());
}

engine::Routine AdNetworkController::CRShowInterstitialAd(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (interstitialAd && interstitialAd->CanShowAd())
        interstitialAd->Show();
    else if (isInitializeCompleted)
        LoadInterstitialAd();
}

engine::Routine AdNetworkController::CRShowRewardedAd(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (rewardedAd && rewardedAd->CanShowAd())
        // The reward is marked by the paid event alone.
        rewardedAd->Show([](const engine::ads::Reward&) {});
    else if (isInitializeCompleted)
        LoadRewardedAd();
}

}  // namespace Tindrel
