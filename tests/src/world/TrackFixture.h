#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/content/TankTemplate.h"
#include "src/content/TrackTemplates.h"
#include "src/model/LevelConfiguration.h"
#include "src/run/IngameManager.h"
#include "src/run/LevelRecordJson.h"
#include "src/services/HubFixture.h"
#include "src/world/FinishPlatformController.h"

// The pieces of a run as the game authors them (the real pools, tank and finish), put together one
// by one, with a physics world, a seeded random source and a settings store in a temporary folder.
class TrackFixture : public HubFixture {
protected:
    static constexpr uint64_t kSeed = 20240601;

    void SetUp() override {
        HubFixture::SetUp();
        physics_ = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSystem(physics_.get());
        engine::Random::InitState(kSeed);
    }
    void TearDown() override {
        HubFixture::TearDown();
        physics_.reset();
    }

    // A complete level record with some fields changed (JSON text as the value).
    static Tindrel::LevelConfiguration Level(int minLevel, int maxLevel,
                                             const std::map<std::string, std::string>& changes = {}) {
        return engine::RecordReader::Parse<Tindrel::LevelConfiguration>(
            Tindrel::fixtures::LevelRecordJson(minLevel, maxLevel, changes), "test level");
    }

    Tindrel::PoolManager* AddPools(Tindrel::PlatformType wallTheme = Tindrel::PlatformType::FOREST) {
        return scene()
            .CreateObject("PoolManager")
            ->AddComponent<Tindrel::PoolManager>(Tindrel::TrackTemplates::Pools(wallTheme));
    }
    Tindrel::PlayerController* AddTank(const engine::Vector3& start) {
        static const engine::Template<Tindrel::PlayerController> tank = Tindrel::TankTemplate::Make();
        Tindrel::PlayerController* player = engine::Instantiate(tank);
        player->transform().SetPosition(start);
        return player;
    }
    Tindrel::FinishPlatformController* AddFinish() {
        return engine::Instantiate(Tindrel::TrackTemplates::Finish());
    }
    Tindrel::IngameManager* AddRun(std::vector<Tindrel::LevelConfiguration> levels,
                                   Tindrel::FinishPlatformController* finish, int testingLevel = 0,
                                   int initialPlatformAmount = 15) {
        Tindrel::IngameManager::Authored run;
        run.listLevelConfiguration = std::move(levels);
        run.finishPlatformController = finish;
        run.level = Tindrel::IngameManager::LevelToPlay(testingLevel);
        run.testingLevel = testingLevel;
        run.initialPlatformAmount = initialPlatformAmount;
        return scene().CreateObject("IngameManager")->AddComponent<Tindrel::IngameManager>(std::move(run));
    }

    // Every root object of the active scene carrying T whose own flag is on.
    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> found;
        for (size_t i = 0; i < engine_->activeScene().rootCount(); ++i) {
            engine::SceneObject* root = engine_->activeScene().GetRoot(i);
            if (T* t = root->GetComponent<T>(); t && root->activeSelf()) found.push_back(t);
        }
        return found;
    }

    std::unique_ptr<engine::PhysicsWorld> physics_;
};
