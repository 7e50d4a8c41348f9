#pragma once

#include <cstdint>
#include <string>

#include "src/combat/PilotDice.h"
#include "src/model/ViewType.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Tindrel {

class UiDriver;

// The player of the menus in unattended whole-game runs. Between frames it looks at what is on
// screen (the scene, the view shown, an advertisement over everything) and does what a person would,
// by clicking buttons through the UiDriver: play from home (claiming the daily reward first when it
// is there), take or decline a revive, watch or close advertisements, double and claim the coins on
// the end screen, and go on to the next run, now and then by way of home or the character screen,
// where it unlocks or upgrades what it can afford and selects it. The in-game driving is the
// AutoPilot's. Every choice draws from its own dice, so a seed replays the same choices, and it
// waits a moment before each tap, as a reader would.
class MenuPilot {
public:
    // The chances of its choices.
    struct Rules {
        double takeRevive = 0.6;
        double watchRewarded = 0.85;
        double watchInterstitial = 0.5;
        double doubleCoins = 0.5;
        double visitCharacters = 0.2;
        // Once the purse buys something there, the character screen draws it more often.
        double visitCharactersToBuy = 0.75;
        double goHome = 0.15;
        // Seconds it looks at a screen before a tap.
        float thinkMin = 0.3f;
        float thinkMax = 1.1f;
    };

    // What it did over the whole loop, for the report and to account for the purse.
    struct Tally {
        int coinsClaimed = 0;
        int dailyRewardsClaimed = 0;
        int dailyRewardCoins = 0;
        int coinsSpent = 0;
        int revivesTaken = 0;
        int revivesDeclined = 0;
        int doublesAsked = 0;
        int adsWatched = 0;
        int adsClosedEarly = 0;
        int characterVisits = 0;
        int unlocks = 0;
        int upgrades = 0;
        int homeVisits = 0;
    };

    MenuPilot(engine::Engine& engine, UiDriver& driver, uint64_t seed);
    MenuPilot(engine::Engine& engine, UiDriver& driver, uint64_t seed, const Rules& rules);

    // Does at most one thing for what is on screen now; a click steps two frames.
    void Act();
    // Only the advertisements (runs played without the menus): while a full-screen one covers the
    // screen, watches it to the end or closes it early, and answers true.
    bool ActOnAdvertisement();

    // A run has ended: its end screen is to be dealt with.
    void OnRunEnded() { settled = false; }
    // Coins claimed on the end screen since the last call: the run's claim.
    int TakeClaimedCoins();
    // The end screen of the last run has been dealt with: its coins claimed (or there were none)
    // and the purse has finished counting.
    bool SettledEndScreen() const { return settled; }
    // While false it stays on the end screen once it has claimed (the loop's last run).
    void SetMayLeaveEndScreen(bool may) { mayLeave = may; }

    const Tally& GetTally() const { return tally; }
    // The report's "pilot" member: its rules' seed and its tally.
    std::string TallyJson() const;
    // The same for runs without the menus, where only the advertisements are the pilot's.
    std::string AdTallyJson() const;

    // Object names of the buttons it presses on the home, revive and end screens.
    static constexpr const char* kPlayButton = "PlayButton";
    static constexpr const char* kRewardButton = "RewardButton";
    static constexpr const char* kReviveButton = "ReviveButton";
    static constexpr const char* kDeclineButton = "CloseButton";
    static constexpr const char* kDoubleCoinButton = "DoubleCoinButton";
    static constexpr const char* kClaimButton = "ClaimButton";
    static constexpr const char* kNextLevelButton = "NextLevelButton";
    static constexpr const char* kReplayLevelButton = "ReplayLevelButton";
    static constexpr const char* kHomeButton = "HomeButton";
    static constexpr const char* kCharacterButton = "CharacterButton";
    static constexpr const char* kAdCloseButton = "AdCloseButton";
    // On the daily reward and character screens (their CloseButton leads home).
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kUnlockButton = "UnlockButton";
    static constexpr const char* kUpgradeButton = "UpgradeButton";
    static constexpr const char* kSelectButton = "SelectButton";
    static constexpr const char* kCharacterItemPrefix = "CharacterItem";
    static constexpr const char* kCharacterList = "CharacterList";

private:
    enum class EndPhase { Look, Doubling, Claimed, Leaving };
    enum class Purchase { None, Unlock, Upgrade };

    // A new screen (or scene) came up: forget what was decided for the last one.
    void OnNewScreen();
    bool Waiting() const;
    void Think();
    bool Click(const char* name);
    // An advertisement covers the screen: watch it to the end or close it early.
    void ActOnAd();
    void ActOnHome();
    void ActOnDailyReward();
    void ActOnRevive();
    void ActOnEndGame();
    void ActOnCharacters();
    void LeaveEndScreen();
    // What the purse buys on the character screen, and the roster index it is for: the cheapest
    // locked character it can pay for, else an upgrade of the selected one, else of the
    // lowest-levelled owned one; None when it buys nothing.
    static Purchase FindPurchase(int& index);
    // Brings a roster entry into the list's view, as a thumb scrolling to it would.
    void ScrollToCharacter(int index);

    engine::Engine& engine;
    UiDriver& driver;
    PilotDice dice;
    Rules rules;
    Tally tally;

    std::string lastScene;
    bool seenScreen = false;
    ViewType lastView = ViewType::HOME_VIEW;
    float shownAt = 0.f;
    float waitUntil = 0.f;
    // What was decided for the screen on show, and whether it was done.
    bool decided = false;
    bool choice = false;
    bool acted = false;
    EndPhase endPhase = EndPhase::Look;
    int coinsBeforeDouble = 0;
    float phaseAt = 0.f;
    int claimedSinceTaken = 0;
    bool settled = true;
    bool mayLeave = true;
    bool dailyTried = false;
    // The advertisement on show: whether it will be watched.
    bool adSeen = false;
    bool adWatch = false;
    float adSeenAt = 0.f;
    float adLastSeenAt = -1e9f;
    int characterStep = 0;
    Purchase purchase = Purchase::None;
    int purchaseIndex = 0;
};

}  // namespace Tindrel
