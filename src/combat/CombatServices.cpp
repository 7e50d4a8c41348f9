#include "src/combat/CombatServices.h"

#include "src/effects/EffectManager.h"
#include "src/services/ServicesManager.h"
#include "src/services/ShareManager.h"

namespace Tindrel {

namespace {

CombatServices::Run run;

template <class Service>
Service* Find(Service* (ServicesManager::*get)() const) {
    const ServicesManager* hub = ServicesManager::Instance();
    return hub ? (hub->*get)() : nullptr;
}

template <class Answer>
Answer Ask(Answer (*question)(), Answer otherwise) {
    return question ? question() : otherwise;
}

}  // namespace

void CombatServices::PlaySound(SoundClip clip) {
    if (SoundManager* sound = Find(&ServicesManager::SoundManager)) sound->PlaySound((sound->*clip)());
}

EffectManager* CombatServices::Effects() { return EffectManager::Instance(); }

void CombatServices::CreateScreenshot() {
    if (ShareManager* share = Find(&ServicesManager::ShareManager)) share->CreateScreenshot();
}

const CharacterContainer* CombatServices::Roster() { return Find(&ServicesManager::CharacterContainer); }

CombatHud* CombatServices::Hud() { return Ask<CombatHud*>(run.hud, nullptr); }

bool CombatServices::HasRun() { return Ask(run.exists, false); }

int CombatServices::BulletMovementSpeed() { return Ask(run.bulletMovementSpeed, 0); }

float CombatServices::PlatformZSize() { return Ask(run.platformZSize, 0.f); }

int CombatServices::CurrentLevel() { return Ask(run.currentLevel, 0); }

bool CombatServices::IsRevived() { return Ask(run.isRevived, false); }

void CombatServices::CompletedLevel() {
    if (run.completedLevel) run.completedLevel();
}

void CombatServices::HandlePlayerDied() {
    if (run.handlePlayerDied) run.handlePlayerDied();
}

void CombatServices::InstallRun(const Run& answers) { run = answers; }

}  // namespace Tindrel
