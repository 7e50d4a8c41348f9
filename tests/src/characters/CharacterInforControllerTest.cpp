#include "src/characters/CharacterInforController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/characters/CharacterContainer.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/Utilities.h"
#include "src/services/CoinManager.h"
#include "src/services/HubFixture.h"
#include "src/services/SoundManager.h"

namespace Tindrel {
namespace {

// The real hub and roster; characters are cloned from the roster's templates as the showroom does.
class CharacterInforControllerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        hub_ = SpawnHub();
        Step();
    }
    const std::vector<CharacterContainer::CharacterTemplate>& Roster() const {
        return hub_->CharacterContainer()->CharacterInforControllers();
    }
    // The first design of the roster that is free (or not).
    const CharacterContainer::CharacterTemplate& Design(bool free) const {
        for (const auto& t : Roster())
            if ((t.prototype()->UnlockPrice() == 0) == free) return t;
        throw std::runtime_error("no such design");
    }
    static engine::Color Tint(const CharacterInforController* c, const char* part) {
        return c->sceneObject()
            .FindInTree(part)
            ->GetComponent<engine::MeshRenderer>()
            ->drawnMaterial()
            ->color();
    }
    const SoundManager::Clip& LastSound() const { return SoundSource(hub_)->oneShots().back().clip; }

    ServicesManager* hub_ = nullptr;
};

TEST_F(CharacterInforControllerTest, ACloneIsStoredUnlockedWhenFreeAndTintedByItsState) {
    ASSERT_GE(Roster().size(), 2u);
    for (const auto& design : Roster()) {
        const std::string& name = design.prototype()->CharacterName();
        EXPECT_FALSE(store_->HasKey(name)) << name << ": the template alone stores nothing";
        CharacterInforController* clone = engine::Instantiate(design);
        const bool free = clone->UnlockPrice() == 0;
        EXPECT_EQ(clone->IsUnlocked(), free) << name;
        EXPECT_EQ(store_->GetInt(name, -1), free ? 1 : -1) << name;
        const engine::Color expected = free ? engine::Color::White() : engine::Color::Black();
        EXPECT_EQ(Tint(clone, "Head"), expected) << name;
        EXPECT_EQ(Tint(clone, "Body"), expected) << name;
        // The shared material, which the tank and the home scene wear, stays as authored.
        EXPECT_EQ(clone->Material()->color(), engine::Color::White()) << name;
        EXPECT_EQ(clone->Material(), design.prototype()->Material()) << name;
        EXPECT_EQ(clone->HeadMesh(), design.prototype()->HeadMesh()) << name;
        EXPECT_EQ(clone->IconName(), "CharacterIcons/" + name);
        EXPECT_EQ(clone->CurrentLevel(), 1) << name;
    }
    EXPECT_EQ(hub_->CharacterContainer()->SelectedCharacterIndex(), 0);
    hub_->CharacterContainer()->SetSelectedCharacterIndex(3);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::PPK_SELECTED_CHARACTER), 3);
    EXPECT_EQ(hub_->CharacterContainer()->SelectedCharacterIndex(), 3);
}

TEST_F(CharacterInforControllerTest, UnlockStoresTheFlagPlaysItsClipAndSpendsThePrice) {
    CharacterInforController* locked = engine::Instantiate(Design(false));
    CoinManager* coins = hub_->CoinManager();
    coins->SetTotalCoins(locked->UnlockPrice() + 400);
    locked->Unlock();
    EXPECT_TRUE(locked->IsUnlocked());
    EXPECT_EQ(store_->GetInt(locked->CharacterName()), 1);
    EXPECT_EQ(LastSound(), hub_->SoundManager()->Unlock());
    EXPECT_EQ(Tint(locked, "Body"), engine::Color::White());
    EXPECT_EQ(coins->TotalCoins(), 400) << "the price is taken with the flag";
    EXPECT_EQ(coins->ShownTotalCoins(), locked->UnlockPrice() + 400) << "and counted down after the delay";
    StepFor(0.5f);
    EXPECT_EQ(coins->ShownTotalCoins(), 400);
}

TEST_F(CharacterInforControllerTest, UpgradeSpendsThePriceOfTheNextLevel) {
    // A design priced at 100 a level: from level 1 an upgrade costs 200, the next 300.
    CharacterInforController* pip = engine::Instantiate(Design(true));
    ASSERT_EQ(pip->UpgradePrice(), 200) << "the roster's free design is priced at 100 a level";
    CoinManager* coins = hub_->CoinManager();
    coins->SetTotalCoins(250);
    pip->Upgrade();
    EXPECT_EQ(pip->CurrentLevel(), 2);
    EXPECT_EQ(store_->GetInt(PlayerPrefsKeys::CharacterLevelKey(pip->CharacterName())), 2);
    StepFor(0.5f);
    EXPECT_EQ(coins->TotalCoins(), 50);
    EXPECT_EQ(pip->UpgradePrice(), 300);
}

TEST_F(CharacterInforControllerTest, AtTheHighestLevelUpgradeOnlyPlaysTheButton) {
    CharacterInforController* pip = engine::Instantiate(Design(true));
    int level = 1;
    while (!Utilities::IsMaxLevel(pip->CharacterName(), level) && level < 1000) ++level;
    store_->SetInt(PlayerPrefsKeys::CharacterLevelKey(pip->CharacterName()), level);
    ASSERT_TRUE(pip->IsMaxLevel());
    CoinManager* coins = hub_->CoinManager();
    coins->SetTotalCoins(100000);
    const int soundsBefore = SoundSource(hub_)->oneShotCount();
    pip->Upgrade();
    EXPECT_EQ(SoundSource(hub_)->oneShotCount(), soundsBefore + 1);
    EXPECT_EQ(LastSound(), hub_->SoundManager()->Button());
    StepFor(0.5f);
    EXPECT_EQ(pip->CurrentLevel(), level);
    EXPECT_EQ(coins->TotalCoins(), 100000);
}

}  // namespace
}  // namespace Tindrel
