#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "src/model/EnemyConfiguration.h"
#include "src/model/IngameState.h"
#include "src/model/IngameStateChanged.h"
#include "src/model/LevelConfiguration.h"
#include "src/model/PlatformParams.h"
#include "src/model/PlatformType.h"
#include "src/model/RunBudget.h"
#include "src/model/StateEvent.h"
#include "src/model/TowerLevel.h"
#include "src/model/ViewType.h"
#include "src/services/RunControl.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Tindrel {

class FinishPlatformController;

// The manager of one run. On its first frame it picks the level record, rolls the plan of every
// platform and the tank's speeds, and lays the first platforms; then it adds one platform for each
// one the tank leaves behind and the finish after the last. It owns the run's state and publishes
// each change. The newest manager wins: creating one destroys the object of the one before. It is
// the run the services and the screens see (RunControl) while it lives.
class IngameManager : public engine::Behaviour, public RunControl {
public:
    struct Authored {
        // The level the run plays, resolved once by whoever builds the run (LevelToPlay).
        int level = 1;
        // When not 0, the run plays this level and a completed level saves nothing.
        int testingLevel = 0;
        float reviveWaitTime = 5.f;
        int initialPlatformAmount = 15;
        int bulletMovementSpeed = 120;
        // The first run of a session grows the pools to what the busiest level record needs.
        bool prewarmForSession = false;
        std::vector<LevelConfiguration> listLevelConfiguration;
        FinishPlatformController* finishPlatformController = nullptr;
    };

    // Seconds after the first frame until the run starts by itself once the tutorial was seen.
    static constexpr float kStartDelay = 0.15f;

    explicit IngameManager(Authored authored);

    // The live manager; null when there is none.
    static IngameManager* Instance() { return instance.get(); }
    // Raised on every change of state; it always holds at least an empty handler.
    static inline StateEvent<Tindrel::IngameState>& IngameStateChanged = Tindrel::IngameStateChanged;

    // The level a run plays: testingLevel when it is set, else the saved level (1 when none).
    static int LevelToPlay(int testingLevel);
    // The first record whose range holds the level. A level beyond every record plays the last one,
    // so a list that stops short still gives a run; null only for an empty list.
    static const LevelConfiguration* FindLevelConfiguration(const std::vector<LevelConfiguration>& list,
                                                            int level);
    // The run's budget with `platformsAhead` laid at once, under the bounds of the track, the shots
    // and the effects.
    static RunBudget Budget(int platformsAhead);

    Tindrel::IngameState IngameState() const override { return ingameState; }
    Tindrel::PlatformType PlatformType() const { return platformType; }
    float ReviveWaitTime() const override { return authored_.reviveWaitTime; }
    int CurrentLevel() const override { return currentLevel; }
    int BulletMovementSpeed() const { return authored_.bulletMovementSpeed; }
    bool IsRevived() const override { return isRevived; }

    void PlayingGame() override;
    void HandlePlayerDied();
    void Revive();
    void SetContinueGame() override;
    void GameOver() override;
    void CompletedLevel();
    void CreateNextPlatform();
    // A weighted draw from the level's enemy list; null when the list is empty (place no enemy).
    const EnemyConfiguration* GetEnemyConfiguration();
    // A weighted draw from the level's booster list; null when the list is empty (drop nothing).
    const BoosterConfiguration* GetBoosterConfiguration();

    // What the run report and tests read.
    const std::vector<PlatformParams>& ListPlatformParams() const { return listPlatformParams; }
    int PlatformParamsIndex() const { return platformParamsIndex; }
    float PlatformZSize() const { return platformZSize; }
    const LevelConfiguration* CurrentLevelConfigs() const { return currentLevelConfigs; }
    int TestingLevel() const { return authored_.testingLevel; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ReserveRoutines(engine::RoutineReserve& reserve) override;

private:
    void SetIngameState(Tindrel::IngameState state);
    Tindrel::TowerLevel GetTowerLevel();
    // Rolls one plan entry per platform from the level record.
    void BuildPlan(const LevelConfiguration& level);
    // Grows the pools and the effects to the run's budget (and the session's, at its first run).
    void Prewarm(const LevelConfiguration& level);
    // Shows the end screen with the music fading out and the clip of the outcome.
    void EndRun(Tindrel::IngameState state, float viewDelay, bool completed);
    bool IsRewardedAdReady() const;
    engine::Routine CRShowViewWithDelay(Tindrel::ViewType viewType, float delay);
    engine::Routine CRPlayingGameWithDelay(float delay);

    static inline engine::Ref<IngameManager> instance;

    int levelToPlay;
    const Authored authored_{};
    Tindrel::PlatformType platformType = Tindrel::PlatformType::FOREST;
    int currentLevel = 0;
    bool isRevived = false;
    Tindrel::IngameState ingameState = Tindrel::IngameState::Ingame_GameOver;
    std::vector<PlatformParams> listPlatformParams;
    const LevelConfiguration* currentLevelConfigs = nullptr;
    engine::Vector3 nextPlatformPos{0.f};
    std::shared_ptr<engine::AudioClip> backgroundMusic;
    float platformZSize = 0.f;
    int platformParamsIndex = 0;
};

}  // namespace Tindrel
