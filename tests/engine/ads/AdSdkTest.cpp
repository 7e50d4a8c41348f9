#include "engine/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace engine::ads {
namespace {

constexpr float kDt = 1.f / 60.f;

class AdSdkTest : public EngineFixture {
protected:
    void Start(AdSettings settings) {
        sdk_ = std::make_unique<AdSdk>(settings);
        engine_->AddSystem(sdk_.get());
    }
    void TearDown() override {
        if (sdk_) engine_->RemoveSystem(sdk_.get());
        sdk_.reset();
        EngineFixture::TearDown();
    }
    static AdSettings Quick() {
        AdSettings s;
        s.initDelay = 0.25;
        s.latency = 0.1;
        s.watchSeconds = 0.5;
        s.fillRate = 1;
        s.showFailRate = 0;
        s.seed = 3;
        return s;
    }
    // Steps until the condition holds; false after `seconds` of game time.
    template <class Pred>
    bool StepUntil(Pred pred, float seconds = 5.f) {
        for (float t = 0; t < seconds; t += kDt) {
            if (pred()) return true;
            Step(1, kDt);
        }
        return pred();
    }
    std::shared_ptr<RewardedAd> LoadRewarded() {
        std::shared_ptr<RewardedAd> held;
        RewardedAd::Load("ca-app-pub-1/2", AdRequest::Default(),
                         [this, &held](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
                             sdk_->ExecuteInUpdate([&held, ad] { held = ad; });
                         });
        EXPECT_TRUE(StepUntil([&] { return held != nullptr; }));
        return held;
    }
    void Initialise() {
        bool done = false;
        sdk_->Initialize(
            [this, &done](const InitializationStatus&) { sdk_->ExecuteInUpdate([&done] { done = true; }); });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    std::unique_ptr<AdSdk> sdk_;
};

TEST_F(AdSdkTest, CallbacksComeOnTheNetworkThreadAndHandedOverWorkRunsOnTheMainThread) {
    Start(Quick());
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id initThread, loadThread, closedThread, handedOver;
    int frameDone = -1;
    sdk_->Initialize([&](const InitializationStatus&) {
        initThread = std::this_thread::get_id();
        sdk_->ExecuteInUpdate([&] {
            handedOver = std::this_thread::get_id();
            frameDone = Time::frameCount();
        });
    });
    ASSERT_TRUE(StepUntil([&] { return frameDone >= 0; }));
    EXPECT_NE(initThread, main);
    EXPECT_EQ(initThread, sdk_->networkThreadId());
    EXPECT_EQ(handedOver, main);
    // Deterministic clock: the result lands in the first frame whose clock (the sum of the frame
    // times) reaches the delay, in every run.
    EXPECT_EQ(frameDone, 15);  // the frame whose clock first reaches 0.25 s

    std::shared_ptr<InterstitialAd> held;
    InterstitialAd::Load("ca-app-pub-1/2", AdRequest::Default(),
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             loadThread = std::this_thread::get_id();
                             EXPECT_FALSE(error);
                             sdk_->ExecuteInUpdate([&held, ad] { held = ad; });
                         });
    ASSERT_TRUE(StepUntil([&] { return held != nullptr; }));
    EXPECT_NE(loadThread, main);
    held->OnAdFullScreenContentClosed.Subscribe([&] { closedThread = std::this_thread::get_id(); });
    ASSERT_TRUE(held->CanShowAd());
    held->Show();
    EXPECT_FALSE(held->CanShowAd()) << "an advertisement shows once";
    sdk_->Overlay().Close();
    ASSERT_TRUE(StepUntil([&] { return closedThread != std::thread::id(); }));
    EXPECT_NE(closedThread, main);
}

TEST_F(AdSdkTest, FillRateDecidesEveryLoad) {
    for (double fill : {0.0, 1.0}) {
        AdSettings s = Quick();
        s.fillRate = fill;
        Start(s);
        Initialise();
        int delivered = 0, failed = 0;
        for (int i = 0; i < 8; ++i)
            RewardedAd::Load("ca-app-pub-1/2", AdRequest::Default(),
                             [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                                 sdk_->ExecuteInUpdate([&, ok = ad != nullptr, bad = error.has_value()] {
                                     delivered += ok;
                                     failed += bad;
                                 });
                             });
        ASSERT_TRUE(StepUntil([&] { return delivered + failed == 8; }));
        EXPECT_EQ(delivered, fill > 0 ? 8 : 0) << "fill " << fill;
        engine_->RemoveSystem(sdk_.get());
        sdk_.reset();
    }
}

TEST_F(AdSdkTest, AWatchedRewardedAdReportsRewardThenRevenueThenCloseAndAnEarlyCloseOnlyTheClose) {
    Start(Quick());
    Initialise();
    for (bool watch : {true, false}) {
        std::shared_ptr<RewardedAd> ad = LoadRewarded();
        ASSERT_TRUE(ad);
        std::vector<std::string> events;
        std::atomic<int> closed = 0;
        ad->OnAdPaid.Subscribe([&](const AdValue& v) {
            events.push_back("paid");
            EXPECT_GT(v.valueMicros, 0);
        });
        ad->OnAdFullScreenContentClosed.Subscribe([&] {
            events.push_back("closed");
            ++closed;
        });
        ad->Show([&](const Reward&) { events.push_back("reward"); });
        ASSERT_TRUE(sdk_->Overlay().IsShowing());
        EXPECT_EQ(sdk_->Overlay().Kind(), AdKind::Rewarded);
        EXPECT_FLOAT_EQ(sdk_->Overlay().SecondsLeft(), 0.5f);
        if (watch) {
            ASSERT_TRUE(StepUntil([&] { return sdk_->Overlay().IsWatched(); }));
        } else {
            Step(3, kDt);
            EXPECT_GT(sdk_->Overlay().SecondsLeft(), 0.f);
        }
        sdk_->Overlay().Close();
        EXPECT_FALSE(sdk_->Overlay().IsShowing());
        ASSERT_TRUE(StepUntil([&] { return closed == 1; }));
        const std::vector<std::string> expected =
            watch ? std::vector<std::string>{"reward", "paid", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(events, expected) << (watch ? "watched" : "closed early");
    }
}

// As a phone pauses the game under a full-screen advertisement: the game's time stands still while
// it shows, however it goes away, and its own countdown runs on the real-time clock meanwhile.
TEST_F(AdSdkTest, AFullScreenAdHoldsGameTimeWhileItShowsAndItsCountdownRunsOn) {
    Start(Quick());
    Initialise();
    enum class End { Watched, ClosedEarly, Destroyed };
    for (End end : {End::Watched, End::ClosedEarly, End::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        std::shared_ptr<RewardedAd> ad = LoadRewarded();
        ASSERT_TRUE(ad);
        ad->Show(nullptr);
        ASSERT_TRUE(sdk_->Overlay().IsShowing());
        EXPECT_TRUE(engine_->timeHeld());
        const double game = Time::timeAsDouble();
        Step(end == End::Watched ? 40 : 12, kDt);
        EXPECT_EQ(Time::timeAsDouble(), game);
        EXPECT_NEAR(sdk_->Overlay().SecondsLeft(), end == End::Watched ? 0.f : 0.3f, 1e-4f);
        EXPECT_EQ(sdk_->Overlay().IsWatched(), end == End::Watched);
        if (end == End::Destroyed)
            ad->Destroy();
        else
            sdk_->Overlay().Close();
        EXPECT_FALSE(sdk_->Overlay().IsShowing());
        EXPECT_FALSE(engine_->timeHeld());
        Step(1, kDt);
        EXPECT_GT(Time::timeAsDouble(), game);
    }
}

TEST_F(AdSdkTest, AFailedShowReportsTheFailureAndPutsNothingOnScreen) {
    AdSettings s = Quick();
    s.showFailRate = 1;
    Start(s);
    Initialise();
    std::shared_ptr<RewardedAd> ad = LoadRewarded();
    ASSERT_TRUE(ad);
    std::atomic<int> failures = 0, paid = 0;
    ad->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) {
        EXPECT_EQ(e.code, AdError::Code::ShowFailed);
        ++failures;
    });
    ad->OnAdPaid.Subscribe([&](const AdValue&) { ++paid; });
    ad->Show(nullptr);
    EXPECT_FALSE(sdk_->Overlay().IsShowing());
    ASSERT_TRUE(StepUntil([&] { return failures == 1; }));
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(sdk_->Overlay().ShownCount(), 0);
}

TEST_F(AdSdkTest, TheOverlayTakesEveryPointerAndItsCloseButtonClosesIt) {
    Start(Quick());
    InputSystem input;
    EventSystem events;
    // Input first, then the UI's events, then the network, as the game orders them.
    engine_->RemoveSystem(sdk_.get());
    engine_->AddSystem(&input);
    engine_->AddSystem(&events);
    engine_->AddSystem(sdk_.get());
    Initialise();

    SceneObject* screen = scene().CreateObject("Screen");
    UiFactory::AddScreenCanvas(*screen, 10);
    Button* game = UiFactory::CreateButton(*screen, "GameButton", Color::White(), 10.f);
    UiFactory::RectOf(*game)->Place(Vector2(0.5f), Vector2(0.f), Vector2(400.f, 400.f));
    int gameClicks = 0;
    game->AddListener([&] { ++gameClicks; });

    const auto click = [&](Vector2 at) {
        Input::PointerDown(0, at);
        Step(1, kDt);
        Component* took = events.pressTarget(0);
        Input::PointerUp(0, at);
        Step(1, kDt);
        return took;
    };
    const Vector2 centre = UiFactory::RectOf(*game)->ScreenPoint(Vector2(0.5f));
    ASSERT_EQ(click(centre), game);
    EXPECT_EQ(gameClicks, 1);

    std::shared_ptr<RewardedAd> ad = LoadRewarded();
    ASSERT_TRUE(ad);
    ad->Show(nullptr);
    ASSERT_TRUE(sdk_->Overlay().IsShowing());
    EXPECT_NE(click(centre), game);
    EXPECT_EQ(gameClicks, 1) << "the game's button under the advertisement must not react";

    SceneObject* close = engine_->persistentScene().Find("AdOverlay")->FindInTree("AdCloseButton");
    ASSERT_TRUE(close);
    click(close->GetComponent<RectTransform>()->ScreenPoint(Vector2(0.5f)));
    EXPECT_FALSE(sdk_->Overlay().IsShowing());
    Step(1, kDt);
    EXPECT_EQ(engine_->persistentScene().Find("AdOverlay"), nullptr);
    EXPECT_EQ(click(centre), game);
    EXPECT_EQ(gameClicks, 2);
    engine_->RemoveSystem(&events);
    engine_->RemoveSystem(&input);
}

TEST_F(AdSdkTest, ALoadedBannerShowsAtTheBottomByItselfUntilHiddenOrDestroyed) {
    Start(Quick());
    Initialise();
    std::shared_ptr<BannerView> banner = BannerView::Create(
        "ca-app-pub-1/2", AdSize::CurrentOrientationAnchoredAdaptive(AdSize::kFullWidth), AdPosition::Bottom);
    EXPECT_EQ(banner->size().width, Screen::width());
    EXPECT_EQ(banner->size().height, 72);  // a fifteenth of 1080
    banner->LoadAd(AdRequest::Default());
    ASSERT_TRUE(StepUntil([&] { return banner->IsVisible(); }));
    SceneObject* strip = engine_->persistentScene().Find("AdBanner");
    ASSERT_TRUE(strip);
    const RectTransform* rect = strip->FindInTree("AdBannerStrip")->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->ScreenPoint(Vector2(0.5f, 0.f)).y, 0.f, 0.5f);
    EXPECT_NEAR(rect->ScreenPoint(Vector2(1.f, 1.f)).x - rect->ScreenPoint(Vector2(0.f, 1.f)).x,
                float(Screen::width()), 1.f);
    banner->Hide();
    Step(1, kDt);
    EXPECT_EQ(engine_->persistentScene().Find("AdBanner"), nullptr);
    banner->Show();
    EXPECT_TRUE(engine_->persistentScene().Find("AdBanner"));
    banner->Destroy();
    Step(1, kDt);
    EXPECT_EQ(engine_->persistentScene().Find("AdBanner"), nullptr);
}

TEST(AdSettingsTest, TheFileOverridesWhatItNamesAndAnythingMalformedKeepsTheDefaults) {
    struct Case {
        const char* text;
        bool ok;
        double fill, latency;
    };
    const AdSettings defaults;
    const Case cases[] = {
        {R"({"fill": 0.25, "latency": 2})", true, 0.25, 2},
        {R"({})", true, defaults.fillRate, defaults.latency},
        {R"({"fill": 1.5})", false, defaults.fillRate, defaults.latency},
        {R"({"latency": -1})", false, defaults.fillRate, defaults.latency},
        {R"({"fill": 0.2, "fil": 0.3})", false, defaults.fillRate, defaults.latency},
        {R"({"fill": "all"})", false, defaults.fillRate, defaults.latency},
        {R"([1, 2])", false, defaults.fillRate, defaults.latency},
        {R"({"fill": )", false, defaults.fillRate, defaults.latency},
    };
    for (const Case& c : cases) {
        AdSettings s;
        std::string error;
        EXPECT_EQ(AdSettings::Parse(c.text, s, error), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(s.fillRate, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(s.latency, c.latency) << c.text;
    }

    TempFolder folder;
    AdSettings s;
    EXPECT_FALSE(AdSettings::LoadFile(folder.File("absent.json"), s));
    EXPECT_DOUBLE_EQ(s.watchSeconds, defaults.watchSeconds);
    std::ofstream(folder.File("ads.json")) << R"({"watch": 3, "showFail": 1, "initDelay": 0})";
    EXPECT_TRUE(AdSettings::LoadFile(folder.File("ads.json"), s));
    EXPECT_DOUBLE_EQ(s.watchSeconds, 3);
    EXPECT_DOUBLE_EQ(s.showFailRate, 1);
    EXPECT_DOUBLE_EQ(s.initDelay, 0);
}

}  // namespace
}  // namespace engine::ads
