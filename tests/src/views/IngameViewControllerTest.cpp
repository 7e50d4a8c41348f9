#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdSize.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/UiTestDriver.h"
#include "src/combat/JoystickController.h"
#include "src/content/ViewManagerObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/HubFixture.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

// The game's hub, its view manager with the authored HUD, and a run manager without a track, on a
// 1920 x 1080 screen with input and UI events. The settings store starts empty: a first run.
class IngameViewControllerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        ui_ = std::make_unique<UiTestDriver>(*engine_);
        SpawnHub();
        AddViewManager(scene());
    }
    void TearDown() override {
        ui_.reset();
        engine::Input::Reset();
        HubFixture::TearDown();
    }

    // A new run: the old run manager goes, a fresh one shows the HUD on its first frame.
    IngameManager* StartRun() {
        if (IngameManager* old = IngameManager::Instance()) engine::SceneObject::Destroy(&old->sceneObject());
        IngameManager* run =
            scene().CreateObject("IngameManager")->AddComponent<IngameManager>(IngameManager::Authored{});
        Step(2);
        return run;
    }

    static IngameViewController* Hud() { return ViewManager::Instance->IngameViewController(); }
    template <class T>
    static T* Widget(const char* name) {
        engine::SceneObject* o = Hud()->sceneObject().FindInTree(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(const char* name) {
        engine::SceneObject* o = Hud()->sceneObject().FindInTree(name);
        return o && o->activeInHierarchy();
    }

    std::unique_ptr<UiTestDriver> ui_;
};

TEST_F(IngameViewControllerTest, TheTutorialShowsOnTheFirstRunOnlyAndItsButtonStartsTheRun) {
    IngameManager* run = StartRun();
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::INGAME_VIEW);
    EXPECT_TRUE(Shown("TutorialPanel"));
    StepFor(1.f);
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_GameOver) << "the first run waits for the tutorial";

    // The panel covers the joysticks until it is closed.
    const engine::Vector2 stick = Hud()->TankJoystick()->ContainerRect()->ScreenPoint();
    engine::Input::PointerDown(UiTestDriver::kPointer, stick);
    Step();
    EXPECT_NE(ui_->events().pressTarget(UiTestDriver::kPointer), Hud()->TankJoystick());
    engine::Input::PointerUp(UiTestDriver::kPointer, stick);
    Step();

    ASSERT_TRUE(ui_->Click("CloseTutorialButton"));
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TUTORIAL, 0), 1);
    EXPECT_FALSE(Shown("TutorialPanel"));
    EXPECT_EQ(run->IngameState(), IngameState::Ingame_Playing);

    // The next run starts by itself, with no tutorial to close.
    IngameManager* next = StartRun();
    EXPECT_FALSE(Shown("TutorialPanel"));
    EXPECT_EQ(ui_->FindButton("CloseTutorialButton"), nullptr);
    StepFor(0.2f);
    EXPECT_EQ(next->IngameState(), IngameState::Ingame_Playing);
}

TEST_F(IngameViewControllerTest, NumbersShowInTheGeneralFormAndTheFireRateInSecondsPerShot) {
    const struct {
        float value;
        const char* text;
    } floats[] = {{12.5f, "12.5"},
                  {30.f, "30"},
                  {0.1f, "0.1"},
                  {-2.25f, "-2.25"},
                  {1234567.f, "1234567"},
                  {12345678.f, "1.234568E+07"},
                  {1.f / 3.f, "0.3333333"},
                  // A statistic's float sum lands a step off the number meant: the text is that number.
                  {1.5f + 0.6f * 14.f, "9.9"},
                  {2.f + 0.8f * 11.f, "10.8"},
                  {0.1f + 0.2f, "0.3"},
                  {9.900002f, "9.900002"},
                  {0.f, "0"},
                  {50.f, "50"},
                  {185.f, "185"},
                  {1200000.f, "1200000"}};
    for (const auto& c : floats) EXPECT_EQ(IngameViewController::FloatText(c.value), c.text) << c.value;

    const struct {
        int bulletPerMinute;
        const char* text;
    } rates[] = {{120, "0.5/S"},
                 {90, "0.67/S"},
                 {45, "1.33/S"},
                 {60, "1/S"},
                 {70, "0.86/S"},
                 // 0.625 and 0.125 s lie exactly halfway: the even neighbour wins.
                 {96, "0.62/S"},
                 {480, "0.12/S"}};
    for (const auto& c : rates)
        EXPECT_EQ(IngameViewController::FireRateText(c.bulletPerMinute), c.text) << c.bulletPerMinute;

    StartRun();
    Hud()->OnSetupPlayer("Pip", 3);
    Hud()->UpdateDamage(12.5f, 20.f);
    Hud()->UpdateRange(30.f, 40.f);
    Hud()->UpdateAccuracy(72.5f, 100.f);
    Hud()->UpdateFireRate(90);
    Hud()->UpdateHealth(30.f, 120.f);
    EXPECT_EQ(Widget<engine::Text>("PlayerLevel")->text(), "Level: 3");
    EXPECT_NE(Widget<engine::Image>("Icon")->sprite(), nullptr);
    EXPECT_EQ(Widget<engine::Text>("DamageText")->text(), "12.5/20");
    EXPECT_EQ(Widget<engine::Text>("RangeText")->text(), "30/40");
    EXPECT_EQ(Widget<engine::Text>("AccuracyText")->text(), "72.5/100");
    EXPECT_EQ(Widget<engine::Text>("FireRateText")->text(), "0.67/S");
    EXPECT_FLOAT_EQ(Widget<engine::Image>("HealthBarFill")->fillAmount(), 0.25f);
    // A character without an icon leaves the image empty.
    Hud()->OnSetupPlayer("Nobody", 1);
    EXPECT_EQ(Widget<engine::Image>("Icon")->sprite(), nullptr);
}

TEST_F(IngameViewControllerTest, ModePanelsShowWhileTheirTimeRunsAndKeepTheirBarsThroughARevive) {
    store_->SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 1);
    IngameManager* run = StartRun();
    EXPECT_FALSE(Shown("MagnetModePanel"));
    EXPECT_FALSE(Shown("ShieldModePanel"));

    Hud()->UpdateMagnetModeActiveTime(10.f, 2.5f);
    EXPECT_TRUE(Shown("MagnetModePanel"));
    EXPECT_FLOAT_EQ(Widget<engine::Image>("MagnetModeSliderFill")->fillAmount(), 0.25f);
    Hud()->DisableMagnetModePanel();
    EXPECT_FALSE(Shown("MagnetModePanel"));
    EXPECT_FLOAT_EQ(Widget<engine::Image>("MagnetModeSliderFill")->fillAmount(), 1.f);

    // Destroyed with both modes running: after the revive the bars are as they were, hidden.
    Hud()->UpdateMagnetModeActiveTime(10.f, 4.f);
    Hud()->UpdateShieldModeActiveTime(8.f, 2.f);
    run->Revive();
    StepFor(1.f);
    run->SetContinueGame();
    StepFor(0.2f);
    ASSERT_EQ(ViewManager::Instance->ActiveViewType(), ViewType::INGAME_VIEW);
    EXPECT_FALSE(Shown("MagnetModePanel"));
    EXPECT_FALSE(Shown("ShieldModePanel"));
    EXPECT_FLOAT_EQ(Widget<engine::Image>("MagnetModeSliderFill")->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Widget<engine::Image>("ShieldModeSliderFill")->fillAmount(), 0.25f);

    // A fresh run starts with full bars.
    StartRun();
    EXPECT_FLOAT_EQ(Widget<engine::Image>("MagnetModeSliderFill")->fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(Widget<engine::Image>("ShieldModeSliderFill")->fillAmount(), 1.f);
}

// On a 16:9 and a 20:9 phone every panel lies inside the screen, the joysticks sit in the bottom
// corners, and nothing that shows during play overlaps anything else.
TEST_F(IngameViewControllerTest, TheLayoutFitsWideAndNarrowScreens) {
    const char* const playPanels[] = {"PlayerCard",      "StatsPanel",   "MagnetModePanel",
                                      "ShieldModePanel", "TankJoystick", "TurretJoystick"};
    for (const engine::Vector2 screen : {engine::Vector2(1280, 720), engine::Vector2(2400, 1080)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
        engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        StartRun();
        Hud()->UpdateMagnetModeActiveTime(1.f, 1.f);
        Hud()->UpdateShieldModeActiveTime(1.f, 1.f);
        const engine::Rect whole(engine::Vector2(0), screen);
        auto bounds = [](const char* name) {
            return Hud()
                ->sceneObject()
                .FindInTree(name)
                ->GetComponent<engine::RectTransform>()
                ->ComputePlacement()
                .RootBounds();
        };
        for (const char* name : {"TutorialCard", "PlayerCard", "StatsPanel", "MagnetModePanel",
                                 "ShieldModePanel", "TankJoystick", "TurretJoystick"}) {
            const engine::Rect r = bounds(name);
            EXPECT_TRUE(whole.Contains(r.min) && whole.Contains(r.max)) << name;
        }
        for (size_t i = 0; i < std::size(playPanels); ++i)
            for (size_t j = i + 1; j < std::size(playPanels); ++j)
                EXPECT_TRUE(bounds(playPanels[i]).Intersect(bounds(playPanels[j])).empty())
                    << playPanels[i] << " overlaps " << playPanels[j];
        // The sticks sit in the bottom corners, just above the strip the banner covers.
        const float banner = static_cast<float>(
            engine::ads::AdSize::CurrentOrientationAnchoredAdaptive(engine::ads::AdSize::kFullWidth).height);
        const engine::Rect hull = bounds("TankJoystick"), turret = bounds("TurretJoystick");
        EXPECT_LT(hull.min.x, screen.x * 0.1f);
        EXPECT_GT(turret.max.x, screen.x * 0.9f);
        for (const engine::Rect& stick : {hull, turret}) {
            EXPECT_GE(stick.min.y, banner);
            EXPECT_LT(stick.min.y, screen.y * 0.15f);
        }
    }
}

}  // namespace
}  // namespace Tindrel
