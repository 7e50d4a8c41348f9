#include "src/run/IngameManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineReserve.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SettingsStore.h"
#include "src/combat/BulletController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/model/PlayerParams.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/model/Utilities.h"
#include "src/run/RunWiring.h"
#include "src/services/AdManager.h"
#include "src/services/CoinManager.h"
#include "src/services/LeaderboardManager.h"
#include "src/services/ServiceLinks.h"
#include "src/services/SoundManager.h"
#include "src/world/FinishPlatformController.h"
#include "src/world/PlatformController.h"

namespace Tindrel {

namespace {

constexpr engine::Vector3 kForward(0.f, 0.f, 1.f);
constexpr float kMusicFadeTime = 0.5f;
constexpr float kEndViewDelay = 1.f;
constexpr float kGameOverViewDelay = 0.25f;
constexpr float kReviveViewDelay = 1.f;
constexpr float kContinueDelay = 0.05f;
// Plan entries left empty at the start of every run, so the player gets going first.
constexpr int kEmptyPlatformCount = 3;

// The live tank and the run's pools, looked up here only; null while there are none.
PlayerController* LiveTank() { return PlayerController::Instance(); }
PoolManager* LivePools() { return PoolManager::Instance(); }

// The weighted draw of the level's lists: r from 0 to the bound, then the first entry whose weight
// exceeds what is left of r. Answers the chosen index, or -1 when r outlasts every weight.
template <class T>
int WeightedIndex(const std::vector<T>& list, bool boundAtLeastOne) {
    float sum = 0.f;
    for (const T& entry : list) sum += entry.Frequency();
    float r = engine::Random::Range(0.f, boundAtLeastOne ? std::max(sum, 1.f) : sum);
    for (size_t i = 0; i < list.size(); ++i) {
        if (r < list[i].Frequency()) return static_cast<int>(i);
        r -= list[i].Frequency();
    }
    return -1;
}

// An entry of a weighted draw, the first entry when the draw found none, null for an empty list.
template <class T>
const T* WeightedEntry(const std::vector<T>& list, bool boundAtLeastOne) {
    const int index = WeightedIndex(list, boundAtLeastOne);
    if (list.empty()) return nullptr;
    return &list[index < 0 ? 0 : static_cast<size_t>(index)];
}

}  // namespace

IngameManager::IngameManager(Authored authored)
    : levelToPlay(authored.level), authored_(std::move(authored)) {}

int IngameManager::LevelToPlay(int testingLevel) {
    return testingLevel != 0 ? testingLevel : StoredValues::SavedLevel();
}

const LevelConfiguration* IngameManager::FindLevelConfiguration(const std::vector<LevelConfiguration>& list,
                                                                int level) {
    for (const LevelConfiguration& configuration : list)
        if (configuration.ContainsLevel(level)) return &configuration;
    // Outside every record: the nearest one, so a level below the first is not played as the hardest.
    if (list.empty()) return nullptr;
    return level < list.front().MinLevel() ? &list.front() : &list.back();
}

void IngameManager::Awake() {
    if (IngameManager* older = instance.get(); older && older != this)
        engine::SceneObject::Destroy(&older->sceneObject());
    instance = this;
    ServiceLinks::InstallRun(this);
    RunWiring::Install();
}

void IngameManager::OnDestroy() {
    if (instance.get() != this) return;
    instance = nullptr;
    ServiceLinks::InstallRun(nullptr);
}

void IngameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    if (CoinManager* coins = ServiceLinks::Coins()) coins->SetCollectedCoins(0);
    StartCoroutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));

    isRevived = false;
    if (authored_.finishPlatformController)
        authored_.finishPlatformController->sceneObject().SetActive(false);
    PlayerController* player = LiveTank();
    nextPlatformPos = player ? player->transform().position() : engine::Vector3(0.f);
    if (PoolManager* pools = LivePools()) platformZSize = pools->PlatformSize().z;

    currentLevel = levelToPlay;
    if (const LevelConfiguration* level =
            FindLevelConfiguration(authored_.listLevelConfiguration, currentLevel)) {
        currentLevelConfigs = level;
        platformType = level->PlatformType();
        if (SoundManager* sound = ServiceLinks::Sound(); sound && !level->BackgroundMusicClip().empty()) {
            backgroundMusic = sound->MusicClip(level->BackgroundMusicClip());
            // Converted for the device while the run loads, not in the frame the music starts.
            if (backgroundMusic && engine::AudioEngine::Current())
                engine::AudioEngine::Current()->Prepare(backgroundMusic);
        }

        PlayerParams playerParams;
        playerParams.SetPlayerMovementSpeed(static_cast<float>(
            engine::Random::Range(level->MinPlayerMovementSpeed(), level->MaxPlayerMovementSpeed())));
        playerParams.SetPlayerSteeringSpeed(static_cast<float>(
            engine::Random::Range(level->MinPlayerSteeringSpeed(), level->MaxPlayerSteeringSpeed())));
        if (player) player->SetupParams(playerParams);
        BuildPlan(*level);
        Prewarm(*level);
    }

    for (int i = 0; i < authored_.initialPlatformAmount; ++i) CreateNextPlatform();

    if (Utilities::IsShowTutorial()) StartCoroutine(CRPlayingGameWithDelay(kStartDelay));
    // Every pool is grown now: make the frames of the routines they will run.
    if (engine::Engine* engine = engine::Engine::Current()) engine->ReserveRoutines();
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current()) {
        const engine::PhysicsWorld::Census census = engine::PhysicsWorld::CountScenes();
        physics->Reserve(census.colliders, census.bodies, census.joining);
    }
}

RunBudget IngameManager::Budget(int platformsAhead) {
    RunBudget::Rules rules;
    rules.platformsAhead = platformsAhead;
    rules.slotsPerPlatform = PlatformController::kSlotCount;
    rules.bulletFlightTime = BulletController::kMaxFlightTime;
    rules.effectLifetime = EffectManager::kParticleLifetime;
    return RunBudget(rules);
}

void IngameManager::Prewarm(const LevelConfiguration& level) {
    const RunBudget budget = Budget(authored_.initialPlatformAmount);
    PoolManager* pools = LivePools();
    RunBudget::Track grown;
    // Later runs of the session then reuse the memory the busiest one needs.
    if (authored_.prewarmForSession) {
        const RunBudget::Stock session =
            budget.ForSession(authored_.listLevelConfiguration, level.PlatformType());
        if (pools) pools->Grow(session);
        grown = session.track;
    }
    const RunBudget::Stock run = budget.ForRun(level, listPlatformParams);
    if (pools) pools->Grow(run);
    grown = RunBudget::Most(grown, run.track);
    PlayerController* player = LiveTank();
    if (EffectManager* effects = EffectManager::Instance())
        effects->Prewarm(RunBudget::EffectsAtStart(grown), player ? &player->transform() : nullptr);
}

void IngameManager::ReserveRoutines(engine::RoutineReserve& reserve) {
    reserve.Add(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f), 2);
    reserve.Add(CRPlayingGameWithDelay(0.f), 1);
}

void IngameManager::BuildPlan(const LevelConfiguration& level) {
    const int count = engine::Random::Range(level.MinPlatformAmount(), level.MaxPlatformAmount());
    listPlatformParams.clear();
    listPlatformParams.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        PlatformParams& params = listPlatformParams.emplace_back();
        params.SetFirstPlatfor(i < kEmptyPlatformCount);
        params.SetChancesOf(level);
        // The draws in this order, so a seed replays the same plan.
        params.SetTowerLevel(GetTowerLevel());
        params.SetEnemySpeed(
            engine::Random::Range(level.MinEnemyMovementSpeed(), level.MaxEnemyMovementSpeed()));
        params.SetObstacleAmountPerPlatform(engine::Random::Range(level.MinObstacleAmountPerPlatform(),
                                                                  level.MaxObstacleAmountPerPlatform()));
        params.SetCoinItemAmount(engine::Random::Range(level.MinCoinItemAmount(), level.MaxCoinItemAmount()));
    }
}

void IngameManager::CreateNextPlatform() {
    if (platformParamsIndex >= static_cast<int>(listPlatformParams.size())) {
        if (!authored_.finishPlatformController ||
            authored_.finishPlatformController->sceneObject().activeSelf())
            return;
        // At the far edge of the last platform.
        authored_.finishPlatformController->transform().SetPosition(nextPlatformPos -
                                                                    kForward * (platformZSize * 0.5f));
        authored_.finishPlatformController->sceneObject().SetActive(true);
        authored_.finishPlatformController->OnSetup(platformType);
        return;
    }
    const PlatformParams& params = listPlatformParams[static_cast<size_t>(platformParamsIndex)];
    ++platformParamsIndex;
    PoolManager* pools = LivePools();
    PlatformController* platform = pools ? pools->GetPlatformController(params.PlatformType()) : nullptr;
    if (!platform) {
        // A theme without a template leaves a gap rather than stalling the track.
        nextPlatformPos += kForward * platformZSize;
        return;
    }
    platform->transform().SetPosition(nextPlatformPos);
    platform->sceneObject().SetActive(true);
    platform->CreateWalls();
    platform->OnSetup(params);
    nextPlatformPos = platform->transform().position() + kForward * platformZSize;
}

TowerLevel IngameManager::GetTowerLevel() {
    static const std::vector<TowerConfiguration> kNone;
    const std::vector<TowerConfiguration>& list =
        currentLevelConfigs ? currentLevelConfigs->ListTowerConfiguration() : kNone;
    const int index = WeightedIndex(list, true);
    return index < 0 ? TowerLevel::LEVEL_1 : list[static_cast<size_t>(index)].TowerLevel();
}

const EnemyConfiguration* IngameManager::GetEnemyConfiguration() {
    if (!currentLevelConfigs) return nullptr;
    return WeightedEntry(currentLevelConfigs->ListEnemyConfiguration(), true);
}

const BoosterConfiguration* IngameManager::GetBoosterConfiguration() {
    if (!currentLevelConfigs) return nullptr;
    return WeightedEntry(currentLevelConfigs->ListBoosterConfiguration(), false);
}

void IngameManager::SetIngameState(Tindrel::IngameState state) {
    if (state == ingameState) return;
    ingameState = state;
    IngameStateChanged.Invoke(state);
}

void IngameManager::PlayingGame() {
    SetIngameState(IngameState::Ingame_Playing);
    SoundManager* sound = ServiceLinks::Sound();
    if (isRevived) {
        StartCoroutine(CRShowViewWithDelay(ViewType::INGAME_VIEW, 0.f));
        if (sound) sound->ResumeMusic(kMusicFadeTime);
    } else if (sound) {
        sound->PlayMusic(backgroundMusic, kMusicFadeTime);
    }
}

void IngameManager::HandlePlayerDied() {
    if (!isRevived && IsRewardedAdReady()) {
        Revive();
        return;
    }
    EndRun(IngameState::Ingame_GameOver, kEndViewDelay, false);
}

void IngameManager::Revive() {
    SetIngameState(IngameState::Ingame_Revive);
    StartCoroutine(CRShowViewWithDelay(ViewType::REVIVE_VIEW, kReviveViewDelay));
    if (SoundManager* sound = ServiceLinks::Sound()) sound->PauseMusic(kMusicFadeTime);
}

void IngameManager::SetContinueGame() {
    isRevived = true;
    StartCoroutine(CRPlayingGameWithDelay(kContinueDelay));
}

void IngameManager::GameOver() {
    // A revive granted in the revive screen's last moments wins over its countdown running out.
    if (isRevived && ingameState == IngameState::Ingame_Revive) return;
    EndRun(IngameState::Ingame_GameOver, kGameOverViewDelay, false);
}

void IngameManager::CompletedLevel() {
    // A crash in the same frame has already ended the run: the crash wins.
    if (ingameState != IngameState::Ingame_Playing) return;
    EndRun(IngameState::Ingame_CompleteLevel, kEndViewDelay, true);
    if (authored_.finishPlatformController) authored_.finishPlatformController->PlayConfettiEffects();
    if (authored_.testingLevel != 0) return;
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    store->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, StoredValues::LevelAfter(StoredValues::SavedLevel()));
    // A registered player's new level goes to the leaderboard.
    if (StoredValues::Username().empty()) return;
    if (LeaderboardManager* leaderboard = ServiceLinks::Leaderboard())
        leaderboard->SetPlayerLeaderboardData();
}

void IngameManager::EndRun(Tindrel::IngameState state, float viewDelay, bool completed) {
    SetIngameState(state);
    StartCoroutine(CRShowViewWithDelay(ViewType::ENDGAME_VIEW, viewDelay));
    if (SoundManager* sound = ServiceLinks::Sound()) {
        sound->StopMusic(kMusicFadeTime);
        sound->PlaySound(completed ? sound->LevelCompleted() : sound->LevelFailed());
    }
}

bool IngameManager::IsRewardedAdReady() const {
    AdManager* ads = ServiceLinks::Ads();
    return ads && ads->IsRewardedAdReady();
}

engine::Routine IngameManager::CRShowViewWithDelay(Tindrel::ViewType viewType, float delay) {
    co_await engine::WaitForSeconds(delay);
    ServiceLinks::ShowView(viewType);
}

engine::Routine IngameManager::CRPlayingGameWithDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    PlayingGame();
}

}  // namespace Tindrel
