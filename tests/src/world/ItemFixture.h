#pragma once

#include <limits>

#include "engine/core/SceneObject.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/content/EffectTemplates.h"
#include "src/run/IngameManager.h"
#include "src/world/TrackFixture.h"

// A run under way on an empty track (walls only: nothing is placed on the platforms), with the real
// hub, pools, effects and tank, for putting pick-ups in the tank's way by hand.
class ItemFixture : public TrackFixture {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void StartRun() {
        hub_ = SpawnHub();
        pools_ = AddPools();
        effects_ = Tindrel::EffectTemplates::AddEffectManager(scene());
        tank_ = AddTank(engine::Vector3(0.f));
        run_ = AddRun({Level(1, std::numeric_limits<int>::max(),
                             {{"obstacleFrequency", "0"},
                              {"coinItemFrequency", "0"},
                              {"magnetItemFrequency", "0"},
                              {"shieldItemFrequency", "0"},
                              {"towerFrequency", "0"},
                              {"enemyFrequency", "0"}})},
                      AddFinish());
        Step(1, kDt);
        run_->PlayingGame();
        Step(1, kDt);
        ASSERT_EQ(tank_->PlayerState(), Tindrel::PlayerState::Player_Living);
    }

    // Taken from the pool, placed, activated and set up as a platform or a dropper does it.
    template <class T, class Kind, class... Setup>
    T* Place(T* (Tindrel::PoolManager::*take)(Kind), Kind kind, const engine::Vector3& at, Setup... setup) {
        T* object = (pools_->*take)(kind);
        object->transform().SetPosition(at);
        object->sceneObject().SetActive(true);
        object->OnSetup(setup...);
        return object;
    }

    Tindrel::ServicesManager* hub_ = nullptr;
    Tindrel::PoolManager* pools_ = nullptr;
    Tindrel::EffectManager* effects_ = nullptr;
    Tindrel::PlayerController* tank_ = nullptr;
    Tindrel::IngameManager* run_ = nullptr;
};
