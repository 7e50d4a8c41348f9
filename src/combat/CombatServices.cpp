#include "src/combat/CombatServices.h"

#include "src/combat/CameraController.h"
#include "src/combat/PlayerController.h"
#include "src/combat/PoolManager.h"
#include "src/effects/EffectManager.h"
#include "src/services/RunControl.h"
#include "src/services/ServiceLinks.h"
#include "src/services/ShareManager.h"

namespace Tindrel {

namespace {

CombatServices::Run run;

CameraController* LiveCamera() { return CameraController::Instance(); }

template <class Answer>
Answer Ask(Answer (*question)(), Answer otherwise) {
    return question ? question() : otherwise;
}

}  // namespace

void CombatServices::PlaySound(SoundClip clip) { ServiceLinks::PlaySound(clip); }

EffectManager* CombatServices::Effects() { return EffectManager::Instance(); }

void CombatServices::CreateScreenshot() {
    if (ShareManager* share = ServiceLinks::Share()) share->CreateScreenshot();
}

const CharacterContainer* CombatServices::Roster() { return ServiceLinks::Roster(); }

CombatHud* CombatServices::Hud() { return Ask<CombatHud*>(run.hud, nullptr); }

PlayerController* CombatServices::Tank() { return PlayerController::Instance(); }

PoolManager* CombatServices::Pools() { return PoolManager::Instance(); }

void CombatServices::ShakeCamera() {
    if (CameraController* camera = LiveCamera()) camera->Shake();
}

void CombatServices::FollowTankWithCamera() {
    if (CameraController* camera = LiveCamera()) camera->isFollowPlayer = true;
}

bool CombatServices::HasRun() { return ServiceLinks::Run() != nullptr; }

int CombatServices::BulletMovementSpeed() { return Ask(run.bulletMovementSpeed, 0); }

float CombatServices::PlatformZSize() { return Ask(run.platformZSize, 0.f); }

int CombatServices::CurrentLevel() {
    const RunControl* live = ServiceLinks::Run();
    return live ? live->CurrentLevel() : 0;
}

bool CombatServices::IsRevived() {
    const RunControl* live = ServiceLinks::Run();
    return live && live->IsRevived();
}

void CombatServices::CompletedLevel() {
    if (run.completedLevel) run.completedLevel();
}

void CombatServices::HandlePlayerDied() {
    if (run.handlePlayerDied) run.handlePlayerDied();
}

void CombatServices::InstallRun(const Run& answers) { run = answers; }

}  // namespace Tindrel
