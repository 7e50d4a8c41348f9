#include "src/app/ScreenTour.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/prefs/SettingsStore.h"
#include "src/app/AppServices.h"
#include "src/combat/PlayerController.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/run/IngameManager.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServiceLinks.h"
#include "src/views/LeaderboardViewController.h"
#include "src/views/LoadingManager.h"
#include "src/views/ViewManager.h"

namespace Tindrel {

namespace {

constexpr int kSecond = 60;

void Show(ViewType view) { AppServices::Views()->OnShowView(view); }

}  // namespace

const std::vector<std::string>& ScreenTour::StopNames() {
    static const std::vector<std::string> names = {
        "home", "daily-reward", "name-entry",    "leaderboard", "loading",
        "hud",  "revive",       "end-completed", "end-failed",  "character"};
    return names;
}

ScreenTour::ScreenTour(engine::Engine& engine, engine::SettingsStore& store, std::function<void(int)> step)
    : engine_(engine), store_(store), step_(std::move(step)) {}

void ScreenTour::StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) step_(1);
}

void ScreenTour::Visit(const std::function<void(const std::string&)>& at) {
    // The tutorial would cover the run under the HUD, revive and end screens.
    store_.SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 1);
    store_.SetInt(PlayerPrefsKeys::PPK_TOTAL_COINS, 1250);
    store_.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 7);

    engine_.LoadSceneImmediate("Home");
    step_(kSecond + kSecond / 4);
    at("home");

    Show(ViewType::DAILY_REWARD_VIEW);
    step_(kSecond + kSecond / 4);
    at("daily-reward");

    Show(ViewType::LEADERBOARD_VIEW);
    step_(kSecond);
    at("name-entry");

    store_.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Mia Rose");
    Show(ViewType::LEADERBOARD_VIEW);
    // The connection check, the fetch and the rows, 20 a second.
    step_(kSecond);
    StepUntil(
        [] {
            const LeaderboardViewController* board = AppServices::Views()->LeaderboardViewController();
            return board->ListLeaderboardItemController().size() >= 8;
        },
        3 * kSecond);
    step_(kSecond / 2);
    at("leaderboard");

    LoadingManager::SetTargetScene("Ingame");
    engine_.LoadSceneImmediate("Loading");
    step_(kSecond / 3);
    at("loading");

    StepUntil([] { return AppServices::Run() != nullptr; }, 5 * kSecond);
    step_(kSecond);
    at("hud");

    Show(ViewType::REVIVE_VIEW);
    step_(kSecond + kSecond / 2);
    at("revive");

    AppServices::Run()->CompletedLevel();
    step_(2 * kSecond + kSecond / 3);
    at("end-completed");

    engine_.LoadSceneImmediate("Ingame");
    step_(kSecond + kSecond / 2);
    StepUntil([] { return ServiceLinks::Ads()->IsRewardedAdReady(); }, 2 * kSecond);
    ServiceLinks::Coins()->SetCollectedCoins(12);
    // Shot to pieces, the offer of a revive declined: the wreck stays under the end screen.
    if (PlayerController* tank = AppServices::Tank()) tank->OnTakeDamage(tank->CurrentHealth());
    StepUntil([] { return AppServices::Views()->ActiveViewType() == ViewType::REVIVE_VIEW; }, 3 * kSecond);
    AppServices::Run()->GameOver();
    step_(kSecond + kSecond * 3 / 4);
    at("end-failed");

    engine_.LoadSceneImmediate("Character");
    step_(kSecond + kSecond / 4);
    at("character");
}

}  // namespace Tindrel
