#include "src/app/MenuPilot.h"

#include <cstdio>

#include "engine/ads/AdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/AppServices.h"
#include "src/app/UiDriver.h"
#include "src/characters/CharacterContainer.h"
#include "src/services/DailyRewardManager.h"
#include "src/services/ServiceLinks.h"
#include "src/views/CharacterViewController.h"
#include "src/views/ViewManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

namespace {

// The end screen's coin panel has faded in by then (0.75 s delay, 0.5 s fade).
constexpr float kCoinsShownAfter = 1.35f;
// The purse counts a claim up after 0.25 s over 0.25 s.
constexpr float kClaimCountedAfter = 0.8f;
// An advertisement asked for that has not come (or has gone) by then will not pay.
constexpr float kAdGiveUpAfter = 3.f;
// Closing early: a glance at the advertisement first.
constexpr float kAdGlance = 1.f;

// The pilot's own clock: real time, which runs on while a full-screen advertisement holds the
// game's time (headless it is the sum of the frame times, so a seed still replays exactly).
float Now() { return engine::Time::realtimeSinceStartup(); }

// As the end screen shows them: a player claims the doubled coins once they have counted up.
int CollectedCoins() { return ViewServices::ShownCollectedCoins(); }

}  // namespace

MenuPilot::MenuPilot(engine::Engine& engine, UiDriver& driver, uint64_t seed)
    : MenuPilot(engine, driver, seed, Rules{}) {}

MenuPilot::MenuPilot(engine::Engine& engine, UiDriver& driver, uint64_t seed, const Rules& rules)
    : engine(engine), driver(driver), dice(seed), rules(rules) {}

int MenuPilot::TakeClaimedCoins() {
    const int claimed = claimedSinceTaken;
    claimedSinceTaken = 0;
    return claimed;
}

bool MenuPilot::Waiting() const { return Now() < waitUntil; }

void MenuPilot::Think() { waitUntil = Now() + dice.Range(rules.thinkMin, rules.thinkMax); }

bool MenuPilot::Click(const char* name) { return driver.Click(name); }

bool MenuPilot::ActOnAdvertisement() {
    if (const engine::ads::AdSdk* sdk = engine::ads::AdSdk::Current(); sdk && sdk->Overlay().IsShowing()) {
        ActOnAd();
        return true;
    }
    adSeen = false;
    return false;
}

void MenuPilot::Act() {
    if (ActOnAdvertisement()) return;

    // Scenes are told apart by name: every change of scene passes through "Loading".
    const std::string& name = engine.activeScene().name();
    const ViewManager* views = AppServices::Views();
    const ViewType view = views ? views->ActiveViewType() : ViewType::HOME_VIEW;
    if (name != lastScene || view != lastView || !seenScreen) {
        if (name != lastScene) dailyTried = false;
        lastScene = name;
        lastView = view;
        seenScreen = true;
        OnNewScreen();
    }

    if (name == "Home") {
        if (view == ViewType::HOME_VIEW) ActOnHome();
        if (view == ViewType::DAILY_REWARD_VIEW) ActOnDailyReward();
    } else if (name == "Ingame") {
        if (view == ViewType::REVIVE_VIEW) ActOnRevive();
        if (view == ViewType::ENDGAME_VIEW) ActOnEndGame();
    } else if (name == "Character") {
        ActOnCharacters();
    }
}

void MenuPilot::OnNewScreen() {
    shownAt = Now();
    decided = false;
    acted = false;
    endPhase = EndPhase::Look;
    characterStep = 0;
}

void MenuPilot::ActOnAd() {
    engine::ads::AdOverlay& overlay = engine::ads::AdSdk::Current()->Overlay();
    adLastSeenAt = Now();
    if (!adSeen) {
        adSeen = true;
        adSeenAt = Now();
        const bool rewarded = overlay.Kind() == engine::ads::AdKind::Rewarded;
        adWatch = dice.Chance(rewarded ? rules.watchRewarded : rules.watchInterstitial);
    }
    if (adWatch ? !overlay.IsWatched() : Now() < adSeenAt + kAdGlance) return;
    if (!driver.CanClick(kAdCloseButton)) return;
    const bool watched = overlay.IsWatched();
    if (Click(kAdCloseButton)) ++(watched ? tally.adsWatched : tally.adsClosedEarly);
}

void MenuPilot::ActOnHome() {
    if (acted) return;
    if (!decided) {
        decided = true;
        Think();
        return;
    }
    if (Waiting()) return;
    const ViewManager* views = AppServices::Views();
    if (!dailyTried && views && views->DailyRewardViewController() &&
        ViewServices::IsDailyRewardAvailable() && driver.CanClick(kRewardButton)) {
        dailyTried = true;
        Click(kRewardButton);
        return;
    }
    if (Click(kPlayButton)) acted = true;
}

void MenuPilot::ActOnDailyReward() {
    if (acted) return;
    if (!decided) {
        decided = true;
        Think();
        return;
    }
    if (Waiting()) return;
    if (driver.CanClick(kClaimButton)) {
        DailyRewardManager* daily = ServiceLinks::DailyReward();
        const int amount = daily ? daily->GetCoinAmountOfCurrentDailyReward() : 0;
        if (Click(kClaimButton)) {
            ++tally.dailyRewardsClaimed;
            tally.dailyRewardCoins += amount;
        }
        // Back home once the purse has counted the gift.
        waitUntil = Now() + kClaimCountedAfter + dice.Range(rules.thinkMin, rules.thinkMax);
        return;
    }
    if (Click(kCloseButton)) acted = true;
}

void MenuPilot::ActOnRevive() {
    if (acted) return;
    if (!decided) {
        decided = true;
        choice = dice.Chance(rules.takeRevive);
        Think();
        return;
    }
    if (Waiting()) return;
    if (!Click(choice ? kReviveButton : kDeclineButton)) return;
    acted = true;
    ++(choice ? tally.revivesTaken : tally.revivesDeclined);
}

void MenuPilot::ActOnEndGame() {
    switch (endPhase) {
        case EndPhase::Look: {
            if (Now() < shownAt + kCoinsShownAfter) return;
            if (!driver.CanClick(kClaimButton)) {
                // No coins this run: nothing to claim.
                settled = true;
                endPhase = EndPhase::Claimed;
                phaseAt = Now() - kClaimCountedAfter;
                Think();
                return;
            }
            if (!decided) {
                decided = true;
                choice = driver.CanClick(kDoubleCoinButton) && dice.Chance(rules.doubleCoins);
                Think();
                return;
            }
            if (Waiting()) return;
            if (choice) {
                coinsBeforeDouble = CollectedCoins();
                if (Click(kDoubleCoinButton)) {
                    ++tally.doublesAsked;
                    endPhase = EndPhase::Doubling;
                    phaseAt = Now();
                    return;
                }
            }
            endPhase = EndPhase::Doubling;
            phaseAt = Now() - kAdGiveUpAfter;
            coinsBeforeDouble = -1;
            return;
        }
        case EndPhase::Doubling: {
            const bool doubled = coinsBeforeDouble > 0 && CollectedCoins() == 2 * coinsBeforeDouble;
            const bool givenUp = Now() > phaseAt + kAdGiveUpAfter && Now() > adLastSeenAt + kAdGiveUpAfter;
            if (!doubled && !givenUp) return;
            if (Waiting()) return;
            const int amount = CollectedCoins();
            if (!Click(kClaimButton)) return;
            tally.coinsClaimed += amount;
            claimedSinceTaken += amount;
            endPhase = EndPhase::Claimed;
            phaseAt = Now();
            Think();
            return;
        }
        case EndPhase::Claimed:
            if (Now() < phaseAt + kClaimCountedAfter) return;
            settled = true;
            if (!mayLeave || Waiting()) return;
            LeaveEndScreen();
            return;
        case EndPhase::Leaving:
            return;
    }
}

void MenuPilot::LeaveEndScreen() {
    const double draw = dice.Value();
    int index = 0;
    const double visit =
        FindPurchase(index) != Purchase::None ? rules.visitCharactersToBuy : rules.visitCharacters;
    bool left = false;
    if (draw < visit && engine::SceneLoader::Exists("Character") && driver.CanClick(kCharacterButton)) {
        left = Click(kCharacterButton);
        if (left) ++tally.characterVisits;
    } else if (draw < visit + rules.goHome) {
        left = Click(kHomeButton);
        if (left) ++tally.homeVisits;
    }
    if (!left) left = Click(driver.CanClick(kNextLevelButton) ? kNextLevelButton : kReplayLevelButton);
    if (left) endPhase = EndPhase::Leaving;
}

void MenuPilot::ActOnCharacters() {
    const ViewManager* views = AppServices::Views();
    if (!views || views->ActiveViewType() != ViewType::CHARACTER_VIEW || Waiting()) return;
    switch (characterStep) {
        case 0:
            purchase = FindPurchase(purchaseIndex);
            Think();
            characterStep = purchase == Purchase::None ? 4 : 1;
            return;
        case 1:
            ScrollToCharacter(purchaseIndex);
            characterStep = 2;
            return;
        case 2:
            Click((std::string(kCharacterItemPrefix) + std::to_string(purchaseIndex)).c_str());
            // The upgrade button wakes half a second after a character is shown.
            waitUntil = Now() + 0.6f + dice.Range(rules.thinkMin, rules.thinkMax);
            characterStep = 3;
            return;
        case 3: {
            const CharacterContainer* roster = ServiceLinks::Roster();
            const CharacterInforController* info =
                roster ? roster->CharacterInforControllers()[size_t(purchaseIndex)].prototype() : nullptr;
            const char* button = purchase == Purchase::Unlock ? kUnlockButton : kUpgradeButton;
            if (info && driver.CanClick(button)) {
                const int price = purchase == Purchase::Unlock ? info->UnlockPrice() : info->UpgradePrice();
                if (Click(button)) {
                    tally.coinsSpent += price;
                    ++(purchase == Purchase::Unlock ? tally.unlocks : tally.upgrades);
                }
            }
            waitUntil = Now() + kClaimCountedAfter + dice.Range(rules.thinkMin, rules.thinkMax);
            characterStep = 4;
            return;
        }
        case 4:
            if (!Click(driver.CanClick(kSelectButton) && purchase != Purchase::None ? kSelectButton
                                                                                    : kCloseButton))
                Click(kCloseButton);
            characterStep = 5;
            return;
        default:
            return;
    }
}

MenuPilot::Purchase MenuPilot::FindPurchase(int& index) {
    const CharacterContainer* roster = ServiceLinks::Roster();
    if (!roster) return Purchase::None;
    const auto& characters = roster->CharacterInforControllers();
    const int purse = ViewServices::TotalCoins();
    int bestPrice = -1;
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterInforController* info = characters[i].prototype();
        if (!info || info->IsUnlocked() || info->UnlockPrice() > purse) continue;
        if (bestPrice < 0 || info->UnlockPrice() < bestPrice) {
            index = int(i);
            bestPrice = info->UnlockPrice();
        }
    }
    if (bestPrice >= 0) return Purchase::Unlock;
    const int selected = roster->SelectedCharacterIndex();
    int best = -1, bestLevel = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterInforController* info = characters[i].prototype();
        if (!info || !info->IsUnlocked() || info->IsMaxLevel() || info->UpgradePrice() > purse) continue;
        if (int(i) == selected) {
            best = int(i);
            break;
        }
        if (best < 0 || info->CurrentLevel() < bestLevel) {
            best = int(i);
            bestLevel = info->CurrentLevel();
        }
    }
    if (best < 0) return Purchase::None;
    index = best;
    return Purchase::Upgrade;
}

void MenuPilot::ScrollToCharacter(int index) {
    const ViewManager* views = AppServices::Views();
    const BaseViewController* screen = views ? views->CharacterViewController() : nullptr;
    engine::SceneObject* list = screen ? screen->sceneObject().FindInTree(kCharacterList) : nullptr;
    auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
    const CharacterContainer* roster = ServiceLinks::Roster();
    const size_t count = roster ? roster->CharacterInforControllers().size() : 1;
    if (scroll && count > 1)
        scroll->SetNormalizedPosition(engine::Vector2(0.f, 1.f - float(index) / float(count - 1)));
}

std::string MenuPilot::TallyJson() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"coinsClaimed\": %d, \"dailyRewardsClaimed\": %d, \"dailyRewardCoins\": %d, "
                  "\"coinsSpent\": %d, \"revivesTaken\": %d, \"revivesDeclined\": %d, \"doublesAsked\": %d, "
                  "\"adsWatched\": %d, \"adsClosedEarly\": %d, \"characterVisits\": %d, \"unlocks\": %d, "
                  "\"upgrades\": %d, \"homeVisits\": %d}",
                  tally.coinsClaimed, tally.dailyRewardsClaimed, tally.dailyRewardCoins, tally.coinsSpent,
                  tally.revivesTaken, tally.revivesDeclined, tally.doublesAsked, tally.adsWatched,
                  tally.adsClosedEarly, tally.characterVisits, tally.unlocks, tally.upgrades,
                  tally.homeVisits);
    return text;
}

std::string MenuPilot::AdTallyJson() const {
    return "{\"adsWatched\": " + std::to_string(tally.adsWatched) +
           ", \"adsClosedEarly\": " + std::to_string(tally.adsClosedEarly) + "}";
}

}  // namespace Tindrel
