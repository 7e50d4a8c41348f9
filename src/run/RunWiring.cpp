#include "src/run/RunWiring.h"

#include "src/combat/CombatServices.h"
#include "src/run/IngameHud.h"
#include "src/run/IngameManager.h"
#include "src/views/ViewManager.h"
#include "src/world/WorldServices.h"

namespace Tindrel {

namespace {

IngameHud hud;

IngameManager* Run() { return IngameManager::Instance(); }

CombatHud* LiveHud() {
    const ViewManager* views = ViewManager::Instance.get();
    IngameViewController* screen = views ? views->IngameViewController() : nullptr;
    if (!screen) return nullptr;
    hud.PointAt(*screen);
    return &hud;
}

WorldServices::Run WorldAnswers() {
    WorldServices::Run answers;
    answers.createNextPlatform = [] {
        if (IngameManager* run = Run()) run->CreateNextPlatform();
    };
    answers.drawEnemyConfiguration = []() -> const EnemyConfiguration* {
        IngameManager* run = Run();
        return run ? run->GetEnemyConfiguration() : nullptr;
    };
    answers.drawBoosterConfiguration = []() -> const BoosterConfiguration* {
        IngameManager* run = Run();
        return run ? run->GetBoosterConfiguration() : nullptr;
    };
    return answers;
}

CombatServices::Run CombatAnswers() {
    CombatServices::Run answers;
    answers.bulletMovementSpeed = [] { return Run() ? Run()->BulletMovementSpeed() : 0; };
    answers.platformZSize = [] { return Run() ? Run()->PlatformZSize() : 0.f; };
    answers.completedLevel = [] {
        if (IngameManager* run = Run()) run->CompletedLevel();
    };
    answers.handlePlayerDied = [] {
        if (IngameManager* run = Run()) run->HandlePlayerDied();
    };
    answers.hud = &LiveHud;
    return answers;
}

}  // namespace

void RunWiring::Install() {
    WorldServices::InstallRun(WorldAnswers());
    CombatServices::InstallRun(CombatAnswers());
}

}  // namespace Tindrel
