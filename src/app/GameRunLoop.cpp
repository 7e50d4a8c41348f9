#include "src/app/GameRunLoop.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "src/app/AppServices.h"
#include "src/app/MenuPilot.h"
#include "src/app/RunReport.h"
#include "src/app/UiDriver.h"
#include "src/characters/CharacterContainer.h"
#include "src/combat/AutoPilot.h"
#include "src/combat/EnemyController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/run/IngameManager.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/ServiceLinks.h"
#include "src/world/ItemController.h"
#include "src/world/TowerController.h"

namespace Tindrel {

namespace {

const char* Outcome(IngameState state) {
    switch (state) {
        case IngameState::Ingame_CompleteLevel:
            return "completed";
        case IngameState::Ingame_GameOver:
            return "failed";
        default:
            return "unfinished";
    }
}

}  // namespace

GameRunLoop::AdCounts GameRunLoop::AdCounts::Now() {
    const AdManager* ads = ServiceLinks::Ads();
    return ads ? AdCounts{ads->AdsShown(), ads->RewardsGranted()} : AdCounts{};
}

namespace {

// The run as it stands in the frame it ended.
GameRunLoop::RunRecord Snapshot(IngameState ended, bool hasEnded, int frames) {
    GameRunLoop::RunRecord r;
    const IngameManager* manager = AppServices::Run();
    const CoinManager* coins = ServiceLinks::Coins();
    const PlayerController* tank = AppServices::Tank();
    r.level = manager ? manager->CurrentLevel() : 0;
    r.outcome = Outcome(hasEnded ? ended : IngameState::Ingame_Playing);
    r.frames = frames;
    r.platformsPlaced = manager ? manager->PlatformParamsIndex() : 0;
    r.coinsCollected = coins ? coins->CollectedCoins() : 0;
    r.shotsFired = tank ? tank->ShotsFired() : 0;
    r.enemiesDestroyed = EnemyController::DestroyedCount();
    r.towersDestroyed = TowerController::DestroyedByFireCount();
    r.damageTaken = tank ? tank->DamageTaken() : 0.f;
    r.boostersCollected = tank ? tank->BoostersCollected() : 0;
    r.itemsCollected = ItemController::CollectedCount();
    return r;
}

// Pools only grow, so a pool's size at the end of a run is its peak in that run.
void TakePeaks(std::map<std::string, size_t>& peaks) {
    const auto take = [&peaks](const std::string& name, size_t size) {
        size_t& peak = peaks[name];
        peak = std::max(peak, size);
    };
    if (const PoolManager* pools = AppServices::Pools())
        for (const auto& [name, size] : pools->PoolSizes()) take(std::string(name), size);
    if (const EffectManager* effects = AppServices::Effects()) {
        take("listCollectCoinItemEffect", effects->ListCollectCoinItemEffect().size());
        take("listCollectMagnetItemEffect", effects->ListCollectMagnetItemEffect().size());
        take("listCollectShieldItemEffect", effects->ListCollectShieldItemEffect().size());
        take("listBulletExplodeEffect", effects->ListBulletExplodeEffect().size());
        take("listEnemyExplodeEffect", effects->ListEnemyExplodeEffect().size());
        take("listTowerBodyExplodeEffect", effects->ListTowerBodyExplodeEffect().size());
        take("listPlayerExplodeEffect", effects->ListPlayerExplodeEffect().size());
        take("listObstacleForceEffect", effects->ListObstacleForceEffect().size());
    }
}

// An integer the file holds, or the reader's default while it holds none.
int StoredInt(const engine::SettingsStore::Values& values, const std::string& key, int defaultValue) {
    const auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

// Text as a JSON string's contents.
std::string JsonText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

// What the settings file holds at the end, read back from the file itself and taken within the ranges
// the game plays them in (StoredValues): the level, the purse and every character's progress. When changes
// could not be saved it says how many and why; when the file cannot be read, only why.
std::string StoredJson() {
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return "{\"error\": \"no settings store\"}";
    engine::SettingsStore::Values values;
    std::string reason;
    if (!store->ReadBack(values, reason)) return "{\"error\": \"" + JsonText(reason) + "\"}";

    const CoinManager* coins = ServiceLinks::Coins();
    const CharacterContainer* roster = ServiceLinks::Roster();
    std::string json = "{\"level\": " +
                       std::to_string(std::clamp(StoredInt(values, PlayerPrefsKeys::PPK_SAVED_LEVEL, 1), 1,
                                                 StoredValues::kLastLevel)) +
                       ", \"coins\": " +
                       std::to_string(std::max(0, StoredInt(values, PlayerPrefsKeys::PPK_TOTAL_COINS,
                                                            coins ? coins->InitialCoins() : 0))) +
                       ", \"characters\": [";
    if (roster) {
        bool first = true;
        for (const CharacterContainer::CharacterTemplate& character : roster->CharacterInforControllers()) {
            const CharacterInforController* info = character.prototype();
            if (!info) continue;
            const std::string& name = info->CharacterName();
            const int maxLevel = std::max(1, CharacterConfigurationObject::Find(name).MaxLevel());
            json += std::string(first ? "" : ", ") + "{\"name\": \"" + JsonText(name) +
                    "\", \"unlocked\": " + (StoredInt(values, name, 0) == 1 ? "true" : "false") +
                    ", \"level\": " +
                    std::to_string(std::clamp(StoredInt(values, PlayerPrefsKeys::CharacterLevelKey(name), 1),
                                              1, maxLevel)) +
                    "}";
            first = false;
        }
    }
    json += "]";
    if (store->PendingCount() > 0) {
        json += ", \"unsaved\": " + std::to_string(store->PendingCount()) + ", \"problem\": \"" +
                JsonText(store->Problem().notice() + " (" + store->Problem().detail() + ")") + "\"";
    }
    return json + "}";
}

}  // namespace

std::string GameRunLoop::RunRecord::Json() const {
    char text[640];
    std::snprintf(text, sizeof text,
                  "{\"level\": %d, \"outcome\": \"%s\", \"frames\": %d, \"platformsPlaced\": %d, "
                  "\"coinsCollected\": %d, \"shotsFired\": %d, \"enemiesDestroyed\": %d, "
                  "\"towersDestroyed\": %d, \"damageTaken\": %g, \"boostersCollected\": %d, "
                  "\"itemsCollected\": %d, \"coinsClaimed\": %d, \"adsShown\": %d, \"rewardsGranted\": %d}",
                  level, outcome, frames, platformsPlaced, coinsCollected, shotsFired, enemiesDestroyed,
                  towersDestroyed, double(damageTaken), boostersCollected, itemsCollected, coinsClaimed,
                  adsShown, rewardsGranted);
    return text;
}

GameRunLoop::GameRunLoop(engine::Engine& engine, const LaunchOptions& options, uint64_t seed,
                         const volatile std::sig_atomic_t& stop, std::function<void()> afterStep)
    : engine_(engine),
      options_(options),
      seed_(seed),
      stop_(stop),
      afterStep_(std::move(afterStep)),
      direct_(engine.activeScene().name() == "Ingame"),
      lastSceneName_(engine.activeScene().name()),
      driver_(
          engine, [this] { StepFrame(); }, kPilotPointer),
      pilot_(engine, driver_, seed) {
    handle_ = IngameManager::IngameStateChanged.Subscribe([this](IngameState state) {
        if (state == IngameState::Ingame_GameOver || state == IngameState::Ingame_CompleteLevel) {
            ended_ = state;
            endedNow_ = true;
        }
    });
}

GameRunLoop::~GameRunLoop() { IngameManager::IngameStateChanged.Unsubscribe(handle_); }

int GameRunLoop::Play(engine::Engine& engine, const LaunchOptions& options, uint64_t seed, RunReport& report,
                      const volatile std::sig_atomic_t& stop, std::string* summary,
                      std::function<void()> afterStep) {
    GameRunLoop loop(engine, options, seed, stop, std::move(afterStep));
    loop.Run();
    loop.Write(report);
    if (summary) *summary = loop.Summary();
    return loop.Frames();
}

void GameRunLoop::Run() {
    if (direct_)
        RunDirect();
    else
        RunWithMenus();
    CloseRun();
}

void GameRunLoop::Write(RunReport& report) const {
    std::string runs = "[";
    for (size_t i = 0; i < records_.size(); ++i) runs += (i ? ", " : "") + records_[i].Json();
    std::string pools = "{";
    for (const auto& [name, peak] : peaks_)
        pools += std::string(pools.size() > 1 ? ", " : "") + "\"" + name + "\": " + std::to_string(peak);
    report.SetJson("runs", runs + "]");
    report.SetJson("pools", pools + "}");
    report.SetJson("stored", StoredJson());
    report.SetJson("pilot", direct_ ? pilot_.AdTallyJson() : pilot_.TallyJson());
}

std::string GameRunLoop::Summary() const {
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = "tindrel: played " + count(int(records_.size()), "run", "runs") + "\n";
    for (const RunRecord& r : records_)
        text += "  level " + std::to_string(r.level) + ": " + r.outcome + ", " +
                count(r.coinsCollected, "coin", "coins") + " collected, " + std::to_string(r.coinsClaimed) +
                " claimed\n";
    const engine::SettingsStore* store = engine::SettingsStore::Current();
    const CoinManager* coins = ServiceLinks::Coins();
    text += "tindrel: the purse holds " + count(coins ? coins->TotalCoins() : 0, "coin", "coins") +
            "; the saved level is " +
            std::to_string(store ? store->GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1) : 1) + "\n";
    return text;
}

bool GameRunLoop::OutOfFrames() const { return stop_ || (options_.frames && total_ >= *options_.frames); }

bool GameRunLoop::Stuck() const { return sinceProgress_ > kMaxRunFrames; }

void GameRunLoop::StepFrame() {
    engine_.Step(options_.fixedDt);
    if (afterStep_) afterStep_();
    ++total_;
    ++sinceProgress_;
    // Every run is a fresh "Ingame" scene, entered from another scene (the loading scene); a new
    // scene object may reuse the old one's memory, so the name tells, not the address.
    const std::string& scene = engine_.activeScene().name();
    if (scene == "Ingame" && lastSceneName_ != "Ingame") BeginRun();
    lastSceneName_ = scene;
    if (inRun_) ++runFrames_;
    if (endedNow_) {
        endedNow_ = false;
        if (inRun_) EndRun(true);
    }
}

void GameRunLoop::BeginRun() {
    CloseRun();
    inRun_ = true;
    runFrames_ = 0;
    sinceProgress_ = 0;
    adsAtStart_ = AdCounts::Now();
    EnemyController::ResetDestroyedCount();
    TowerController::ResetDestroyedByFireCount();
    ItemController::ResetCollectedCount();
    // The driver's slips come from dice of their own, one stream per run, so neither the game's
    // draws nor the menu pilot's choices move with them.
    if (engine::SceneObject* object = engine_.activeScene().Find("AutoPilot"))
        if (auto* driver = object->GetComponent<AutoPilot>())
            driver->SetSlipSeed(seed_ + 0x9e37'79b9'7f4a'7c15ULL * (records_.size() + 1));
}

void GameRunLoop::EndRun(bool hasEnded) {
    inRun_ = false;
    records_.push_back(Snapshot(ended_, hasEnded, runFrames_));
    recordOpen_ = true;
    sinceProgress_ = 0;
    TakePeaks(peaks_);
    pilot_.OnRunEnded();
}

void GameRunLoop::CloseRun() {
    if (!recordOpen_) return;
    RunRecord& r = records_.back();
    r.coinsClaimed += pilot_.TakeClaimedCoins();
    const AdCounts now = AdCounts::Now();
    r.adsShown = now.shown - adsAtStart_.shown;
    r.rewardsGranted = now.granted - adsAtStart_.granted;
    recordOpen_ = false;
}

void GameRunLoop::RunDirect() {
    BeginRun();
    for (int run = 0; run < options_.runs && !OutOfFrames(); ++run) {
        if (run > 0) {
            if (!engine_.LoadSceneImmediate("Ingame")) break;
            BeginRun();
        }
        while (inRun_ && !OutOfFrames() && !Stuck()) {
            // A full-screen advertisement holds the game's time until someone closes it.
            pilot_.ActOnAdvertisement();
            if (inRun_) StepFrame();
        }
        if (inRun_) EndRun(false);
        CloseRun();
    }
}

void GameRunLoop::RunWithMenus() {
    while (!OutOfFrames() && !Stuck()) {
        const bool last = int(records_.size()) >= options_.runs;
        pilot_.SetMayLeaveEndScreen(!last);
        // The last run is done once its end screen is settled: its claim is in the purse.
        if (last && !inRun_ && pilot_.SettledEndScreen()) break;
        pilot_.Act();
        StepFrame();
    }
    if (inRun_) EndRun(false);
}

}  // namespace Tindrel
