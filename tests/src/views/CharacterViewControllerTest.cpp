#include "src/views/CharacterViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/UiTestDriver.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/characters/CharacterManager.h"
#include "src/content/Scenes.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/services/CoinManager.h"
#include "src/services/HubFixture.h"
#include "src/services/SoundManager.h"
#include "src/views/CharacterItemController.h"
#include "src/views/LoadingManager.h"
#include "src/views/ViewManager.h"

namespace Tindrel {
namespace {

// The "Character" scene as the game builds it, with the real hub and roster, played by clicking its
// buttons on a 1920 x 1080 screen. Prices come from the roster's own designs.
class CharacterViewControllerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        LoadingManager::SetTargetScene("");
        RegisterScenes();
        ui_ = std::make_unique<UiTestDriver>(*engine_);
        // The hub a scene before this one brought; it outlives every scene.
        SpawnHub();
        Step();
    }
    void TearDown() override {
        ui_.reset();
        engine::Input::Reset();
        LoadingManager::SetTargetScene("");
        HubFixture::TearDown();
    }

    void Enter() {
        ASSERT_TRUE(engine_->LoadSceneImmediate("Character"));
        Step(2);
        ASSERT_NE(View(), nullptr);
    }
    void EnterWithCoins(int coins) {
        store_->SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, coins);
        Enter();
    }

    static CharacterViewController* View() { return ViewManager::Instance->CharacterViewController(); }
    static CharacterManager* Showroom() {
        engine::SceneObject* o = engine::Engine::Current()->activeScene().Find("CharacterManager");
        return o ? o->GetComponent<CharacterManager>() : nullptr;
    }
    static const std::vector<CharacterContainer::CharacterTemplate>& Roster() {
        return ServicesManager::Instance()->CharacterContainer()->CharacterInforControllers();
    }
    // The design at a roster index, read without a clone.
    static const CharacterInforController& Design(size_t index) { return *Roster().at(index).prototype(); }
    // The first design that must be bought.
    static size_t FirstLocked() {
        for (size_t i = 0; i < Roster().size(); ++i)
            if (Design(i).UnlockPrice() > 0) return i;
        ADD_FAILURE() << "every design is free";
        return 0;
    }
    static std::string Item(size_t index) { return "CharacterItem" + std::to_string(index); }

    template <class T>
    static T* Widget(const std::string& name) {
        engine::SceneObject* o = View()->sceneObject().FindInTree(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& name) {
        engine::SceneObject* o = View()->sceneObject().FindInTree(name);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        const engine::Text* t = Widget<engine::Text>(name);
        return t ? t->text() : "<none>";
    }
    static bool Interactable(const std::string& name) {
        const engine::Button* b = Widget<engine::Button>(name);
        return b && b->IsInteractable();
    }
    int Coins() const { return ServicesManager::Instance()->CoinManager()->TotalCoins(); }
    const SoundManager::Clip& LastSound() const {
        return SoundSource(ServicesManager::Instance())->oneShots().back().clip;
    }

    std::unique_ptr<UiTestDriver> ui_;
};

TEST_F(CharacterViewControllerTest, TheUnlockButtonIsOfferedOnlyWhileThePurseCoversThePrice) {
    const size_t index = FirstLocked();
    const int price = Design(index).UnlockPrice();
    for (const int coins : {price - 50, price}) {
        SCOPED_TRACE(coins);
        EnterWithCoins(coins);
        ASSERT_TRUE(ui_->Click(Item(index)));
        EXPECT_TRUE(Shown("LockedPanel"));
        EXPECT_TRUE(Shown("UnlockButton"));
        EXPECT_FALSE(Shown("SelectButton"));
        EXPECT_FALSE(Shown("UpgradeButton"));
        EXPECT_FALSE(Shown("MaxLevelPanel"));
        EXPECT_EQ(TextOf("UnlockPriceText"), std::to_string(price));
        EXPECT_EQ(Interactable("UnlockButton"), coins >= price);
        // A click on the disabled button buys nothing.
        ui_->Click("UnlockButton");
        StepFor(0.5f);
        EXPECT_EQ(View()->CurrentCharInfor()->IsUnlocked(), coins >= price);
        EXPECT_EQ(Coins(), coins >= price ? coins - price : coins);
        store_->DeleteKey(Design(index).CharacterName());
    }
}

TEST_F(CharacterViewControllerTest, AfterAnUnlockTheUpgradeIsJudgedOnceThePriceHasBeenTaken) {
    const size_t index = FirstLocked();
    const int price = Design(index).UnlockPrice();
    const int upgrade = Design(index).UpgradePrice();  // level 1 to 2
    // Left after the unlock: short of the upgrade, or just enough for it.
    for (const int left : {upgrade - 140, upgrade}) {
        SCOPED_TRACE(left);
        store_->DeleteKey(Design(index).CharacterName());
        EnterWithCoins(price + left);
        ASSERT_TRUE(ui_->Click(Item(index)));
        ASSERT_TRUE(ui_->Click("UnlockButton"));
        EXPECT_EQ(LastSound(), ServicesManager::Instance()->SoundManager()->Unlock());
        EXPECT_TRUE(View()->CurrentCharInfor()->IsUnlocked());
        EXPECT_TRUE(Showroom()
                        ->sceneObject()
                        .scene()
                        ->Find("ConfettiCentre")
                        ->GetComponent<engine::ParticleSystem>()
                        ->isAlive());
        EXPECT_FALSE(Shown("LockedPanel"));
        EXPECT_FALSE(Shown("UnlockButton"));
        EXPECT_TRUE(Shown("SelectButton"));
        EXPECT_TRUE(Shown("UpgradeButton"));
        EXPECT_EQ(TextOf("UpgradePriceText"), std::to_string(upgrade));
        EXPECT_FALSE(Interactable("UpgradeButton"));
        StepFor(0.6f);
        EXPECT_EQ(Coins(), left);
        EXPECT_EQ(Interactable("UpgradeButton"), left >= upgrade);
    }
}

TEST_F(CharacterViewControllerTest, AnUpgradeHoldsTheButtonForHalfASecondThenJudgesTheReducedPurse) {
    // The free first character at level 1: the upgrade costs 200 with the default price, then 300.
    const CharacterInforController& pip = Design(0);
    ASSERT_EQ(pip.UnlockPrice(), 0);
    const int first = pip.UpgradePrice();
    const int second = first + first / 2;
    for (const int coins : {first + second - 50, first + second}) {
        SCOPED_TRACE(coins);
        store_->DeleteKey(PlayerPrefsKeys::CharacterLevelKey(pip.CharacterName()));
        EnterWithCoins(coins);
        StepFor(0.6f);
        ASSERT_TRUE(Interactable("UpgradeButton"));
        ASSERT_TRUE(ui_->Click("UpgradeButton"));
        EXPECT_EQ(TextOf("CharacterLevelText"), "Level: 2");
        EXPECT_EQ(TextOf("UpgradePriceText"), std::to_string(second));
        StepFor(0.4f);
        EXPECT_FALSE(Interactable("UpgradeButton")) << "held for half a second";
        EXPECT_FALSE(ui_->Click("UpgradeButton") && View()->CurrentCharInfor()->CurrentLevel() != 2);
        StepFor(0.2f);
        EXPECT_EQ(Coins(), coins - first);
        EXPECT_EQ(Interactable("UpgradeButton"), coins - first >= second);
        EXPECT_EQ(View()->CurrentCharInfor()->CurrentLevel(), 2);
    }
}

// An unlock right after an upgrade, while the upgrade's coins are still counting down on screen, is
// judged against the purse without them: it is offered only when the purse covers both.
TEST_F(CharacterViewControllerTest, AnUnlockRightAfterAnUpgradeIsJudgedWithoutTheUpgradesCoins) {
    const CharacterInforController& pip = Design(0);
    const size_t locked = FirstLocked();
    const int upgrade = pip.UpgradePrice();
    const int unlock = Design(locked).UnlockPrice();
    for (const int coins : {upgrade + unlock - 100, upgrade + unlock}) {
        SCOPED_TRACE(coins);
        store_->DeleteKey(PlayerPrefsKeys::CharacterLevelKey(pip.CharacterName()));
        store_->DeleteKey(Design(locked).CharacterName());
        EnterWithCoins(coins);
        StepFor(0.6f);
        ASSERT_TRUE(ui_->Click("UpgradeButton"));
        ASSERT_TRUE(ui_->Click(Item(locked)));
        EXPECT_EQ(TextOf("TotalCoinsText"), std::to_string(coins)) << "the count-down has not started";
        const bool both = coins >= upgrade + unlock;
        EXPECT_EQ(Interactable("UnlockButton"), both);
        ui_->Click("UnlockButton");
        StepFor(0.6f);
        EXPECT_EQ(View()->CurrentCharInfor()->IsUnlocked(), both);
        const int left = coins - upgrade - (both ? unlock : 0);
        EXPECT_EQ(Coins(), left);
        EXPECT_EQ(TextOf("TotalCoinsText"), std::to_string(left));
        EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_TOTAL_COINS), left);
    }
}

TEST_F(CharacterViewControllerTest, TheLastUpgradeShowsTheMaximumLevelMarkerInsteadOfTheButton) {
    const std::string& name = Design(0).CharacterName();
    store_->SetInt(PlayerPrefsKeys::CharacterLevelKey(name), 9);
    EnterWithCoins(1000);
    StepFor(0.6f);
    EXPECT_TRUE(Shown("UpgradeButton"));
    EXPECT_FALSE(Shown("MaxLevelPanel"));
    ASSERT_TRUE(ui_->Click("UpgradeButton"));
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::CharacterLevelKey(name)), 10);
    EXPECT_FALSE(Shown("UpgradeButton"));
    EXPECT_TRUE(Shown("MaxLevelPanel"));
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_EQ(TextOf("CharacterLevelText"), "Level: 10");
}

TEST_F(CharacterViewControllerTest, TheStatisticsOfTheDefaultGrowthAtLevelTwo) {
    // The first design carries the default growth record.
    store_->SetInt(PlayerPrefsKeys::CharacterLevelKey(Design(0).CharacterName()), 2);
    EnterWithCoins(0);
    const struct {
        const char* text;
        const char* slider;
        const char* expected;
        float fill;
    } rows[] = {{"HealthAmountText", "HealthSlider", "65/185", 65.f / 185.f},
                {"DamageAmountText", "DamageSlider", "3/11", 3.f / 11.f},
                {"RangeAmountText", "RangeSlider", "35/75", 35.f / 75.f},
                {"AccuracyAmountText", "AccuracySlider", "52/68", 52.f / 68.f},
                {"BulletPerMinuteAmountText", "BulletPerMinuteSlider", "35/75", 35.f / 75.f}};
    for (const auto& row : rows) {
        EXPECT_EQ(TextOf(row.text), row.expected) << row.text;
        ASSERT_NE(Widget<engine::Image>(row.slider), nullptr) << row.slider;
        EXPECT_FLOAT_EQ(Widget<engine::Image>(row.slider)->fillAmount(), row.fill) << row.slider;
    }
    EXPECT_EQ(TextOf("CharacterLevelText"), "Level: 2");
    EXPECT_EQ(TextOf("CharacterNameText"), Design(0).CharacterName());
}

TEST_F(CharacterViewControllerTest, EnteringTheSceneAgainReusesTheEntriesAndClonesTheRosterAfresh) {
    Enter();
    const std::vector<CharacterItemController*> first = View()->ListCharacterItemController();
    ASSERT_EQ(first.size(), Roster().size());
    ASSERT_TRUE(ui_->Click("CloseButton"));
    for (int i = 0; i < 600 && engine_->activeScene().name() != "Home"; ++i) Step();
    ASSERT_EQ(engine_->activeScene().name(), "Home");
    for (const CharacterItemController* item : first) EXPECT_FALSE(item->sceneObject().activeSelf());

    Enter();
    EXPECT_EQ(View()->ListCharacterItemController(), first) << "the same entries, no new ones";
    const engine::SceneObject* content = View()->sceneObject().FindInTree("CharacterItemContent");
    EXPECT_EQ(content->childCount(), Roster().size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i]->sceneObject().activeSelf());
        EXPECT_EQ(first[i]->CharacterName(), Design(i).CharacterName());
    }
    // The new showroom has its own clones, one of them shown.
    const std::vector<CharacterInforController*>& clones = Showroom()->ListCharacterInforController();
    ASSERT_EQ(clones.size(), Roster().size());
    int shown = 0;
    for (const CharacterInforController* clone : clones) shown += clone->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(View()->CurrentCharInfor(), clones.front());
}

TEST_F(CharacterViewControllerTest, SelectStoresTheCharacterAndTheShowroomOpensOnItNextTime) {
    const size_t index = Roster().size() - 1;
    const std::string& name = Design(index).CharacterName();
    store_->SetInt(name, 1);  // bought earlier
    Enter();
    // The last entry is below the fold: scroll the list to its end first.
    EXPECT_FALSE(ui_->Click(Item(index)));
    Widget<engine::ScrollRect>("CharacterList")->SetNormalizedPosition(engine::Vector2(0.f, 0.f));
    Step();
    ASSERT_TRUE(ui_->Click(Item(index)));
    EXPECT_EQ(LastSound(), ServicesManager::Instance()->SoundManager()->Tick());
    for (size_t i = 0; i < Roster().size(); ++i) {
        const engine::Image* frame = View()
                                         ->ListCharacterItemController()[i]
                                         ->sceneObject()
                                         .FindChild("Background")
                                         ->GetComponent<engine::Image>();
        EXPECT_EQ(frame->color(), i == index ? CharacterItemController::kSelectedColor
                                             : CharacterItemController::kDeselectedColor)
            << i;
    }
    EXPECT_TRUE(Showroom()->GetCharacterInforController(name)->sceneObject().activeSelf());
    EXPECT_FALSE(Showroom()->ListCharacterInforController().front()->sceneObject().activeSelf());

    ASSERT_TRUE(ui_->Click("SelectButton"));
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, -1), static_cast<int>(index));
    for (int i = 0; i < 600 && engine_->activeScene().name() != "Home"; ++i) Step();
    ASSERT_EQ(engine_->activeScene().name(), "Home");

    Enter();
    EXPECT_EQ(View()->CurrentCharInfor()->CharacterName(), name);
    EXPECT_TRUE(Showroom()->GetCharacterInforController(name)->sceneObject().activeSelf());
    // Looking at another and closing keeps the stored choice.
    Widget<engine::ScrollRect>("CharacterList")->SetNormalizedPosition(engine::Vector2(0.f, 1.f));
    Step();
    ASSERT_TRUE(ui_->Click(Item(0)));
    ASSERT_TRUE(ui_->Click("CloseButton"));
    StepFor(0.5f);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, -1), static_cast<int>(index));
}

TEST_F(CharacterViewControllerTest, AStoredIndexBeyondTheRosterSelectsTheLastCharacter) {
    store_->SetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER, static_cast<int>(Roster().size()) + 2);
    Enter();
    EXPECT_EQ(View()->CurrentCharInfor()->CharacterName(), Design(Roster().size() - 1).CharacterName());
}

}  // namespace
}  // namespace Tindrel
