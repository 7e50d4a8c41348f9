#pragma once

#include <optional>
#include <string>

#include "src/model/ViewType.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace Tindrel {

class CharacterContainer;
class DailyRewardManager;
class LeaderboardManager;
class ViewManager;

// What the screens ask of the hub's services and of the run, each a no-op (or "no") while the hub,
// that service or the run is missing, so a screen shown in a bare test scene still works.
class ViewServices {
public:
    ViewServices() = delete;

    // The click every button plays before it acts.
    static void PlayButtonSound();
    // A roster entry's click, and the unlock and upgrade buttons'.
    static void PlayTickSound();
    static void PlayUnlockSound();
    // The coin purse, and the coins of the current run: what they hold, for judging a purchase, and
    // what the screens show while a count runs.
    static int TotalCoins();
    static int CollectedCoins();
    static int ShownTotalCoins();
    static int ShownCollectedCoins();
    // Adds to the purse, counting up after the delay.
    static void AddTotalCoins(int amount, float delay);
    static bool IsSoundOff();
    static bool IsMusicOff();
    static void ToggleSound();
    static void ToggleMusic();
    // "Level: " and the stored level (1 while none is stored).
    static std::string LevelText();

    static bool IsRewardedAdReady();
    static void ShowRewardedAd();
    // The daily reward can be claimed now.
    static bool IsDailyRewardAvailable();
    // A screenshot through the share sheet; answers the brief notice that tells where it went.
    static std::string ShareScreenshot();
    // The game's store page, with the system's URL handler; answers the brief notice that says it is
    // opening, or that no browser could be started.
    static std::string OpenStorePage();
    // The engine that loads the scenes and holds the time, looked up here only; null while there is none.
    static engine::Engine* Engine();
    // The store the screens keep their flags in, looked up here only; null while there is none.
    static engine::SettingsStore* Store();
    // Why progress can't be saved, for the player; empty while it can.
    static const std::string& StorageNotice();
    // The best run of the level just played, kept as a replay: whether there is one, and watching it.
    static bool HasBestRun();
    static void WatchBestRun();

    // The services a screen works with at length.
    static DailyRewardManager* DailyReward();
    static LeaderboardManager* Leaderboard();
    static CharacterContainer* Roster();

    // The run in play: whether there is one, its level (0 without one), whether it went on after a
    // revive, whether it ended with the level completed, and its revive countdown.
    static bool IsInRun();
    static int RunLevel();
    static bool IsRunRevived();
    static bool IsLevelCompleted();
    static std::optional<float> ReviveWaitTime();
    // The tank drives off; the revive offer is declined.
    static void PlayRun();
    static void GameOver();

    // The view manager, looked up here only; null before it exists. ShowView closes the screen shown
    // last and shows the one of that type.
    static ViewManager* Views();
    static void ShowView(ViewType viewType);
};

}  // namespace Tindrel
