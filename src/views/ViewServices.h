#pragma once

#include <string>

namespace Tindrel {

// What the screens ask of the hub's services, each a no-op (or "no") while the hub or that service
// is missing, so a screen shown in a bare test scene still works.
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
    // Why progress can't be saved, for the player; empty while it can.
    static const std::string& StorageNotice();
    // The best run of the level just played, kept as a replay: whether there is one, and watching it.
    static bool HasBestRun();
    static void WatchBestRun();
};

}  // namespace Tindrel
