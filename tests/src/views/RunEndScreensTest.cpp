#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "GameScreenFixture.h"
#include "engine/ads/AdSdk.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/views/EndGameViewController.h"
#include "src/views/ReviveViewController.h"

namespace Tindrel {
namespace {

// The revive offer and the end screen of a real run, driven through the run manager's states.
class RunEndScreensTest : public GameScreenFixture {
protected:
    std::string CountText() { return InViews("CountDownText")->GetComponent<engine::Text>()->text(); }
    float ReviveFill() { return InViews("ReviveSlider")->GetComponent<engine::Image>()->fillAmount(); }
    float CoinsAlpha() {
        return InViews("CollectedCoinsPanel")->GetComponent<engine::CanvasGroup>()->alpha();
    }
    // Degrees the rays turn over half a second.
    float RaysTurn() {
        engine::Transform& rays = InViews("SunbrustImage")->transform();
        const float from = rays.localEulerAngles().z;
        StepFor(0.5f);
        return std::fmod(rays.localEulerAngles().z - from + 720.f, 360.f);
    }
    // Quick to fill, with the network's own watch length.
    static engine::ads::AdSettings FullLengthAds() {
        engine::ads::AdSettings s = QuickAds();
        s.watchSeconds = engine::ads::AdSettings{}.watchSeconds;
        return s;
    }
    // Steps until the revive view shows; answers the time it came.
    double ShowRevive(IngameManager* run) {
        run->Revive();
        EXPECT_TRUE(StepUntil([this] { return ActiveView() == ViewType::REVIVE_VIEW; }, 2.f));
        return engine::Time::timeAsDouble();
    }
};

TEST_F(RunEndScreensTest, ReviveCountsDownFromFiveAndEndsTheGameAtFiveAndThreeQuarterSeconds) {
    StartGame();
    IngameManager* run = EnterRun();
    const double shown = ShowRevive(run);
    EXPECT_EQ(CountText(), "5");
    EXPECT_EQ(ReviveFill(), 1.f);
    // When each number first shows, and when the game ends.
    std::map<std::string, double> firstSeen;
    double overAt = -1, halfAt = -1;
    float fillAtOver = 1.f;
    while (engine::Time::timeAsDouble() - shown < 6.5) {
        Step();
        const double t = engine::Time::timeAsDouble() - shown;
        firstSeen.emplace(CountText(), t);
        if (halfAt < 0 && ReviveFill() <= 0.5f) halfAt = t;
        if (overAt < 0 && run->IngameState() == IngameState::Ingame_GameOver) {
            overAt = t;
            fillAtOver = ReviveFill();
        }
    }
    const double frame = kDt * 1.01;
    const std::pair<const char*, double> timeline[] = {
        {"4", 1.75}, {"3", 2.75}, {"2", 3.75}, {"1", 4.75}, {"0", 5.75}};
    for (const auto& [text, at] : timeline) {
        ASSERT_TRUE(firstSeen.count(text)) << text;
        EXPECT_NEAR(firstSeen[text], at, frame) << text;
    }
    // The bar empties from 0.75 s to 5.75 s; the game ends as it runs out.
    EXPECT_NEAR(halfAt, 3.25, frame);
    EXPECT_NEAR(overAt, 5.75, 2 * frame);
    EXPECT_EQ(fillAtOver, 0.f);
    // The end screen follows a quarter second later and closes the offer.
    EXPECT_EQ(ActiveView(), ViewType::ENDGAME_VIEW);
    EXPECT_FALSE(ViewManager::Instance->ReviveViewController()->sceneObject().activeSelf());
}

TEST_F(RunEndScreensTest, DecliningTheReviveEndsTheGameAtOnce) {
    StartGame();
    IngameManager* run = EnterRun();
    const double shown = ShowRevive(run);
    StepFor(2.f - float(engine::Time::timeAsDouble() - shown));
    ASSERT_TRUE(Click("CloseButton"));
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver);
    const std::string count = CountText();
    ASSERT_TRUE(StepUntil([this] { return ActiveView() == ViewType::ENDGAME_VIEW; }, 0.3f));
    // Closed with the end screen, its countdown stopped: the numbers no longer change.
    EXPECT_FALSE(ViewManager::Instance->ReviveViewController()->sceneObject().activeSelf());
    StepFor(1.5f);
    EXPECT_EQ(CountText(), count);
}

// The revive advertisement runs its whole watch length over the revive screen, asked for two
// seconds in: under it the game's time, and with it the screen's countdown, stands still while real
// time runs on. The close decides: watched, the run goes on (and the coins are not doubled);
// closed early, the run ends.
TEST_F(RunEndScreensTest, TheReviveCountdownWaitsUnderTheAdvertisementAndItsCloseDecides) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        StartGame(FullLengthAds());
        IngameManager* run = EnterRun();
        ASSERT_TRUE(WaitForRewardedAd());
        Coins()->SetCollectedCoins(7);
        const double shown = ShowRevive(run);
        StepFor(2.f - float(engine::Time::timeAsDouble() - shown));
        ASSERT_TRUE(Click("ReviveButton"));
        engine::ads::AdOverlay& overlay = sdk_->Overlay();
        ASSERT_TRUE(StepUntil([&] { return overlay.IsShowing(); }, 0.5f));
        EXPECT_EQ(overlay.Kind(), engine::ads::AdKind::Rewarded);
        EXPECT_EQ(overlay.SecondsLeft(), 5.f);

        const double game = engine::Time::timeAsDouble(), real = engine::Time::realtimeAsDouble();
        const std::string count = CountText();
        const float fill = ReviveFill();
        // Watched: the watch length and a second more; closed early: three seconds in.
        const int frames = watched ? 6 * 60 : 3 * 60;
        for (int i = 0; i < frames; ++i) {
            Step();
            ASSERT_EQ(engine::Time::timeAsDouble(), game) << "frame " << i;
        }
        EXPECT_NEAR(engine::Time::realtimeAsDouble() - real, frames * kDt, 1e-3);
        EXPECT_EQ(CountText(), count);
        EXPECT_EQ(ReviveFill(), fill);
        EXPECT_GT(fill, 0.f);
        EXPECT_EQ(run->IngameState(), IngameState::Ingame_Revive);
        EXPECT_EQ(ActiveView(), ViewType::REVIVE_VIEW);
        EXPECT_EQ(overlay.IsWatched(), watched);

        ASSERT_TRUE(Click("AdCloseButton"));
        const IngameState outcome = watched ? IngameState::Ingame_Playing : IngameState::Ingame_GameOver;
        EXPECT_TRUE(StepUntil([&] { return run->IngameState() == outcome; }, 0.2f));
        EXPECT_EQ(run->IsRevived(), watched);
        EXPECT_EQ(Ads()->RewardsGranted(), watched ? 1 : 0);
        const ViewType next = watched ? ViewType::INGAME_VIEW : ViewType::ENDGAME_VIEW;
        EXPECT_TRUE(StepUntil([&] { return ActiveView() == next; }, 1.f));
        EXPECT_FALSE(ViewManager::Instance->ReviveViewController()->sceneObject().activeSelf());
        StepFor(1.f);
        EXPECT_EQ(run->IngameState(), outcome);
        EXPECT_EQ(Coins()->CollectedCoins(), 7);
    }
}

TEST_F(RunEndScreensTest, ACompletedLevelWithoutCoinsShowsTheNextLevelAndSlowRays) {
    // As the home scene leaves it on a first start.
    store_->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    StartGame();
    IngameManager* run = EnterRun();
    run->PlayingGame();
    run->CompletedLevel();
    ASSERT_TRUE(StepUntil([this] { return ActiveView() == ViewType::ENDGAME_VIEW; }, 1.5f));
    EXPECT_TRUE(Showing("LevelCompletedText"));
    EXPECT_TRUE(Showing("NextLevelButton"));
    EXPECT_FALSE(Showing("LevelFailedText"));
    EXPECT_FALSE(Showing("ReplayLevelButton"));
    EXPECT_FALSE(Showing("CollectedCoinsPanel"));
    EXPECT_TRUE(Showing("SunbrustImage"));
    EXPECT_EQ(InView("EndGameView", "LevelPanelText")->GetComponent<engine::Text>()->text(), "Level: 2");
    EXPECT_NEAR(RaysTurn(), 37.5f, 1.f);
}

TEST_F(RunEndScreensTest, AFailedRunWithCoinsFadesTheirPanelInAndTurnsTheRaysTwiceAsFast) {
    StartGame(QuickAds());
    IngameManager* run = EnterRun();
    ASSERT_TRUE(WaitForRewardedAd());
    Coins()->SetCollectedCoins(12);
    run->GameOver();
    ASSERT_TRUE(StepUntil([this] { return ActiveView() == ViewType::ENDGAME_VIEW; }, 0.5f));
    const double shown = engine::Time::timeAsDouble();
    EXPECT_TRUE(Showing("LevelFailedText"));
    EXPECT_TRUE(Showing("ReplayLevelButton"));
    EXPECT_FALSE(Showing("LevelCompletedText"));
    EXPECT_FALSE(Showing("NextLevelButton"));
    EXPECT_TRUE(Showing("CollectedCoinsPanel"));
    EXPECT_TRUE(Showing("DoubleCoinButton"));
    EXPECT_FALSE(Showing("SunbrustImage")) << "no celebration over a failed run";
    EXPECT_EQ(InViews("CollectedCoinsText")->GetComponent<engine::Text>()->text(), "12");

    StepFor(0.7f);
    EXPECT_EQ(CoinsAlpha(), 0.f);
    StepFor(float(1.0 - (engine::Time::timeAsDouble() - shown)));
    EXPECT_GT(CoinsAlpha(), 0.f);
    EXPECT_LT(CoinsAlpha(), 1.f);
    StepFor(float(1.3 - (engine::Time::timeAsDouble() - shown)));
    EXPECT_EQ(CoinsAlpha(), 1.f);
    EXPECT_NEAR(RaysTurn(), 75.f, 1.f);
}

// The doubled coins are the run's as soon as the advertisement pays: a claim while they still wait
// or count up on screen pays all of them, as does one after the count.
TEST_F(RunEndScreensTest, ClaimingAfterAWatchedDoublingAddsTwiceTheCoinsWhenever) {
    // Seconds from the payment to the claim: in the 0.5 s delay before the count, during its 0.25 s,
    // after it.
    for (const float claimAfter : {0.f, 0.6f, 1.f}) {
        SCOPED_TRACE(claimAfter);
        StartGame(QuickAds());
        IngameManager* run = EnterRun();
        ASSERT_TRUE(WaitForRewardedAd());
        Coins()->SetCollectedCoins(12);
        run->GameOver();
        ASSERT_TRUE(StepUntil([this] { return ActiveView() == ViewType::ENDGAME_VIEW; }, 0.5f));
        StepFor(1.3f);
        const int purse = Coins()->TotalCoins();

        ASSERT_TRUE(Click("DoubleCoinButton"));
        EXPECT_FALSE(Showing("DoubleCoinButton"));
        engine::ads::AdOverlay& overlay = sdk_->Overlay();
        ASSERT_TRUE(StepUntil([&] { return overlay.IsWatched(); }, 3.f));
        ASSERT_TRUE(Click("AdCloseButton"));
        ASSERT_TRUE(StepUntil([this] { return Coins()->CollectedCoins() == 24; }, 2.f));
        StepFor(claimAfter);
        const std::string shown = InViews("CollectedCoinsText")->GetComponent<engine::Text>()->text();
        const int counted = std::stoi(shown) - 12;
        EXPECT_TRUE(claimAfter == 0.f    ? counted == 0
                    : claimAfter < 0.75f ? counted > 0 && counted < 12
                                         : counted == 12)
            << shown;
        ASSERT_TRUE(Click("ClaimButton"));
        EXPECT_FALSE(Showing("CollectedCoinsPanel"));
        EXPECT_EQ(Coins()->TotalCoins(), purse + 24) << "stored with the claim";
        StepFor(0.6f);
        EXPECT_EQ(Coins()->TotalCoins(), purse + 24);
        EXPECT_EQ(Coins()->ShownTotalCoins(), purse + 24);
    }
}

}  // namespace
}  // namespace Tindrel
