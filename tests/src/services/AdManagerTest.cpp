#include "src/services/AdManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/ads/AdSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/content/AdvertisingSetup.h"
#include "src/run/IngameManager.h"
#include "src/services/AdNetworkController.h"
#include "src/services/CoinManager.h"
#include "src/services/HubFixture.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

using engine::ads::AdKind;
using engine::ads::AdSdk;
using engine::ads::AdSettings;

constexpr float kDt = 1.f / 60.f;

AdSettings Quick() {
    AdSettings s;
    s.initDelay = 0.2;
    s.latency = 0.1;
    s.watchSeconds = 0.5;
    s.fillRate = 1;
    s.showFailRate = 0;
    s.seed = 11;
    return s;
}

AdNetworkController::Authored Units() {
    return {"ca-app-pub-1/1", "ca-app-pub-1/2", "ca-app-pub-1/3", engine::ads::AdPosition::Bottom};
}

// The real hub (its authored advertising: the default interstitial rule, a banner, rewarded ads from
// the network) over the real network stand-in with short delays, stepped at 60 frames a second.
class AdManagerTest : public HubFixture {
protected:
    void TearDown() override {
        if (sdk_) engine_->RemoveSystem(sdk_.get());
        sdk_.reset();
        HubFixture::TearDown();
    }
    void StartNetwork(AdSettings settings = Quick()) {
        sdk_ = std::make_unique<AdSdk>(settings);
        engine_->AddSystem(sdk_.get());
    }
    // The network, the hub and a view manager with no screens (it still records the active one).
    AdManager* StartHub(AdSettings settings = Quick()) {
        StartNetwork(settings);
        hub_ = SpawnHub();
        views_ = scene().CreateObject("ViewManager")->AddComponent<ViewManager>(ViewManager::Authored{});
        return hub_->AdManager();
    }
    AdNetworkController* Network() { return hub_->AdManager()->AdNetworkController(); }
    CoinManager* Coins() { return hub_->CoinManager(); }
    // A run that waits in its first state; only its state machine matters here.
    IngameManager* AddRun() {
        return scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
    }
    template <class Pred>
    bool StepUntil(Pred pred, float seconds = 10.f) {
        for (float t = 0; t < seconds; t += kDt) {
            if (pred()) return true;
            Step(1, kDt);
        }
        return pred();
    }
    void StepSeconds(float seconds) { StepFor(seconds, kDt); }
    engine::ads::AdOverlay& Overlay() { return sdk_->Overlay(); }
    // Asks for the rewarded advertisement, waits for it to show, then watches it or closes it early.
    void WatchRewarded(bool toTheEnd) {
        AdManager* ads = hub_->AdManager();
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }));
        ads->ShowRewardedAd();
        ASSERT_TRUE(StepUntil([&] { return Overlay().IsShowing(); }, 1.f));
        EXPECT_EQ(Overlay().Kind(), AdKind::Rewarded);
        if (toTheEnd) {
            ASSERT_TRUE(StepUntil([&] { return Overlay().IsWatched(); }));
        }
        Overlay().Close();
    }
    void RaiseState(IngameState state) { IngameManager::IngameStateChanged.Invoke(state); }

    std::unique_ptr<AdSdk> sdk_;
    ServicesManager* hub_ = nullptr;
    ViewManager* views_ = nullptr;
};

TEST_F(AdManagerTest, TheAuthoredConfigurationHoldsTheDefaultRuleAndUnitIdentifiers) {
    const AdvertisingSetup setup = AdvertisingSetup::Load();
    ASSERT_EQ(setup.Manager().listInterstitialAdConfiguration.size(), 1u);
    const InterstitialAdConfiguration& rule = setup.Manager().listInterstitialAdConfiguration[0];
    EXPECT_EQ(rule.IngameStateWhenShowingAd(), IngameState::Ingame_CompleteLevel);
    EXPECT_EQ(rule.IngameStateAmountWhenShowingAd(), 3);
    EXPECT_FLOAT_EQ(rule.DelayTimeWhenShowingAd(), 2.f);
    EXPECT_EQ(rule.ListInterstitialAdType(), std::vector<InterstitialAdType>{InterstitialAdType::AD_NETWORK});
    EXPECT_EQ(setup.Manager().listRewardedAdType, std::vector<RewardedAdType>{RewardedAdType::AD_NETWORK});
    for (const std::string* id : {&setup.Network().androidBannerID, &setup.Network().androidInterstitialAdID,
                                  &setup.Network().androidRewardedAdID})
        EXPECT_TRUE(AdvertisingSetup::IsAdUnitId(*id)) << *id;
    EXPECT_FALSE(AdvertisingSetup::IsAdUnitId("ca-app-pub-12/"));
    EXPECT_FALSE(AdvertisingSetup::IsAdUnitId("pub-12/34"));
}

TEST_F(AdManagerTest, TheDefaultRuleShowsAnInterstitialTwoSecondsAfterEveryThirdCompletedLevel) {
    AdManager* ads = StartHub();
    ASSERT_TRUE(StepUntil([&] { return Network()->InterstitialAd() != nullptr; }));
    for (int round = 1; round <= 2; ++round) {
        for (int completed = 1; completed <= 2; ++completed) {
            RaiseState(IngameState::Ingame_CompleteLevel);
            // Other states do not count.
            RaiseState(IngameState::Ingame_Playing);
            RaiseState(IngameState::Ingame_Revive);
            RaiseState(IngameState::Ingame_GameOver);
            StepSeconds(2.5f);
            EXPECT_FALSE(Overlay().IsShowing()) << "round " << round << ", completion " << completed;
        }
        EXPECT_EQ(ads->ListIngameStateAmount(), std::vector<int>{1});
        RaiseState(IngameState::Ingame_CompleteLevel);
        EXPECT_EQ(ads->ListIngameStateAmount(), std::vector<int>{3});
        StepSeconds(1.9f);
        EXPECT_FALSE(Overlay().IsShowing());
        StepSeconds(0.2f);
        ASSERT_TRUE(Overlay().IsShowing()) << "round " << round;
        EXPECT_EQ(Overlay().Kind(), AdKind::Interstitial);
        Overlay().Close();
        // Watching one asks for the next.
        ASSERT_TRUE(StepUntil(
            [&] { return Network()->InterstitialAd() && Network()->InterstitialAd()->CanShowAd(); }));
    }
    EXPECT_EQ(ads->AdsShown(), 2);
    EXPECT_EQ(ads->RewardsGranted(), 0);
}

TEST_F(AdManagerTest, RulesOfAnotherNetworkOrBelowOneResetOrRunOnButNeverShow) {
    StartNetwork();
    engine::SceneObject* object = scene().CreateObject("Ads");
    AdNetworkController* network = object->CreateChild("Network")->AddComponent<AdNetworkController>(Units());
    AdManager::Authored authored;
    authored.listInterstitialAdConfiguration = {
        InterstitialAdConfiguration(IngameState::Ingame_GameOver, 2, 0.f,
                                    {InterstitialAdType::OTHER_NETWORK}),
        InterstitialAdConfiguration(IngameState::Ingame_GameOver, 0, 0.f, {InterstitialAdType::AD_NETWORK}),
    };
    authored.adNetworkController = network;
    AdManager* ads = object->AddComponent<AdManager>(authored);
    ASSERT_TRUE(StepUntil([&] { return network->InterstitialAd() != nullptr; }));

    const std::vector<std::vector<int>> expected = {{1, -1}, {2, -2}, {1, -3}, {2, -4}};
    for (const std::vector<int>& after : expected) {
        RaiseState(IngameState::Ingame_GameOver);
        StepSeconds(0.5f);
        EXPECT_EQ(ads->ListIngameStateAmount(), after);
        EXPECT_FALSE(Overlay().IsShowing());
    }
    EXPECT_EQ(Overlay().ShownCount(), 0);
}

TEST_F(AdManagerTest, AnEmptyRewardedListOffersNoReviveSoADeathEndsTheGame) {
    StartNetwork();
    // A hub of its own, whose ad manager has no rewarded network.
    engine::SceneObject* root = scene().CreateObject("ServicesManager");
    AdNetworkController* network = root->CreateChild("Network")->AddComponent<AdNetworkController>(Units());
    ServicesManager::Authored services;
    services.coinManager = root->CreateChild("Coins")->AddComponent<CoinManager>();
    AdManager::Authored noRewarded;
    noRewarded.adNetworkController = network;
    services.adManager = root->CreateChild("Ads")->AddComponent<AdManager>(noRewarded);
    root->AddComponent<ServicesManager>(services);
    IngameManager* run = AddRun();
    ASSERT_TRUE(StepUntil([&] { return network->RewardedAd() != nullptr; })) << "the network has one ready";

    EXPECT_FALSE(services.adManager->IsRewardedAdReady());
    run->HandlePlayerDied();
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver);
}

TEST_F(AdManagerTest, AReviveWatchedToTheEndContinuesTheRunAndOneClosedEarlyEndsIt) {
    for (bool watched : {true, false}) {
        AdManager* ads = StartHub();
        IngameManager* run = AddRun();
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }));
        run->HandlePlayerDied();
        ASSERT_EQ(run->IngameState(), IngameState::Ingame_Revive);
        ASSERT_TRUE(StepUntil([&] { return views_->ActiveViewType() == ViewType::REVIVE_VIEW; }, 2.f));

        WatchRewarded(watched);
        const IngameState outcome = watched ? IngameState::Ingame_Playing : IngameState::Ingame_GameOver;
        EXPECT_TRUE(StepUntil([&] { return run->IngameState() == outcome; }, 1.f)) << "watched " << watched;
        EXPECT_EQ(run->IsRevived(), watched);
        EXPECT_EQ(ads->RewardsGranted(), watched ? 1 : 0);
        EXPECT_EQ(ads->AdsShown(), 1);
        // A fresh engine, network and hub for the next case.
        engine_->RemoveSystem(sdk_.get());
        sdk_.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(AdManagerTest, AWatchedAdDoublesTheRunsCoinsAndOnTheDailyRewardScreenAddsFreeCoins) {
    AdManager* ads = StartHub();
    views_->OnShowView(ViewType::ENDGAME_VIEW);
    Coins()->SetCollectedCoins(37);
    WatchRewarded(true);
    ASSERT_TRUE(StepUntil([&] { return !ads->IsCalledback() && Coins()->CollectedCoins() != 37; }, 2.f));
    StepSeconds(0.5f);
    EXPECT_EQ(Coins()->CollectedCoins(), 74);

    views_->OnShowView(ViewType::DAILY_REWARD_VIEW);
    const int before = Coins()->TotalCoins();
    WatchRewarded(true);
    // The outcome is handled a frame or two after the close; the count starts 0.5 s later.
    ASSERT_TRUE(StepUntil([&] { return ads->RewardsGranted() == 2; }, 1.f));
    const int reward = Coins()->TotalCoins() - before;
    StepSeconds(0.45f);
    EXPECT_EQ(Coins()->ShownTotalCoins(), before);
    StepSeconds(0.5f);
    EXPECT_EQ(Coins()->ShownTotalCoins(), before + reward);
    EXPECT_GE(reward, 100);
    EXPECT_LE(reward, 145);
    EXPECT_EQ(reward % 5, 0);
    EXPECT_EQ(Coins()->CollectedCoins(), 74) << "free coins go to the purse, not the run";
}

TEST_F(AdManagerTest, BeforeInitialisationNothingIsReadyNothingLoadsAndTheBannerWaits) {
    AdSettings settings = Quick();
    settings.initDelay = 1.5;
    AdManager* ads = StartHub(settings);
    for (float t = 0; t < 1.4f; t += kDt) {
        EXPECT_FALSE(ads->IsRewardedAdReady());
        EXPECT_FALSE(Network()->IsInterstitialAdReady());
        Step(1, kDt);
    }
    EXPECT_FALSE(Network()->IsInitializeCompleted());
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
        EXPECT_EQ(sdk_->LoadsRequested(kind), 0) << engine::ads::AdKindName(kind);
    EXPECT_EQ(Network()->BannerView(), nullptr)
        << "the banner's 0.5 s are over, but the network is not ready";

    ASSERT_TRUE(StepUntil([&] { return Network()->BannerView() != nullptr; }, 0.5f));
    EXPECT_EQ(sdk_->LoadsRequested(AdKind::Banner), 1);
    ASSERT_TRUE(StepUntil([&] { return Network()->BannerView()->IsVisible(); }, 1.f));
    EXPECT_TRUE(engine_->persistentScene().Find("AdBanner"));
}

TEST_F(AdManagerTest, NetworkCallbacksChangeTheControllerOnlyOnTheMainThread) {
    // On the real clock the network answers while the main thread is not stepping: its answer must
    // wait for the next drain.
    AdSettings settings = Quick();
    settings.deterministicClock = false;
    settings.initDelay = 0.05;
    StartHub(settings);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The flag turns on the network's thread just before it hands the completion over.
    const auto handedOver = [&] { return sdk_->IsInitialized() && sdk_->PendingOnMainThread() > 0; };
    while (!handedOver() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(handedOver());
    EXPECT_FALSE(Network()->IsInitializeCompleted());
    Step(1, kDt);
    EXPECT_TRUE(Network()->IsInitializeCompleted());
}

TEST_F(AdManagerTest, WithNoFillNothingIsEverReadyAndEveryFailedQueryAsksAgain) {
    AdSettings settings = Quick();
    settings.fillRate = 0;
    AdManager* ads = StartHub(settings);
    ASSERT_TRUE(StepUntil([&] { return Network()->IsInitializeCompleted(); }));
    for (int query = 0; query < 10; ++query) {
        EXPECT_FALSE(ads->IsRewardedAdReady());
        StepSeconds(0.2f);
    }
    EXPECT_EQ(Network()->RewardedAd(), nullptr);
    EXPECT_GE(sdk_->LoadsRequested(AdKind::Rewarded), 11);
}

TEST_F(AdManagerTest, AFailedShowClearsTheEarnedFlagLoadsAgainAndGrantsNothing) {
    AdSettings settings = Quick();
    settings.showFailRate = 1;
    AdManager* ads = StartHub(settings);
    Coins()->SetCollectedCoins(20);
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }));
    const int loads = sdk_->LoadsRequested(AdKind::Rewarded);
    ads->ShowRewardedAd();
    StepSeconds(0.5f);
    EXPECT_FALSE(Overlay().IsShowing());
    EXPECT_FALSE(Network()->IsCompletedRewardedAd());
    EXPECT_EQ(sdk_->LoadsRequested(AdKind::Rewarded), loads + 1);
    EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); })) << "a new one was loaded";
    StepSeconds(1.f);
    EXPECT_FALSE(ads->IsCalledback());
    EXPECT_EQ(Coins()->CollectedCoins(), 20);
    EXPECT_EQ(ads->RewardsGranted(), 0);
    EXPECT_EQ(ads->AdsShown(), 0);
}

}  // namespace
}  // namespace Tindrel
