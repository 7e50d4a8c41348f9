#include "src/views/HomeManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/ScrollingFloor.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

HomeManager::HomeManager(const Authored& authored) : authored_(authored) {}

void HomeManager::Awake() {
    engine::SettingsStore* store = ViewServices::Store();
    if (store && !store->HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL))
        store->SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
}

void HomeManager::Start() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    ViewServices::ShowView(ViewType::HOME_VIEW);
    DressShowcaseTank();
    StartCoroutine(CRPlayMuzzleEffect());
}

void HomeManager::Update() {
    if (authored_.platformTrans) ScrollingFloor::Scroll(*authored_.platformTrans, engine::Time::deltaTime());
}

void HomeManager::DressShowcaseTank() {
    const CharacterContainer* roster = ViewServices::Roster();
    if (!roster || roster->CharacterInforControllers().empty()) return;
    const auto& templates = roster->CharacterInforControllers();
    const int index = std::clamp(roster->SelectedCharacterIndex(), 0, int(templates.size()) - 1);
    const CharacterInforController* character = templates[size_t(index)].prototype();
    if (!character) return;
    if (authored_.headMeshFilter) authored_.headMeshFilter->SetMesh(character->HeadMesh());
    if (authored_.bodyMeshFilter) authored_.bodyMeshFilter->SetMesh(character->BodyMesh());
    if (authored_.headMeshRenderer) authored_.headMeshRenderer->SetSharedMaterial(character->Material());
    if (authored_.bodyMeshRenderer) authored_.bodyMeshRenderer->SetSharedMaterial(character->Material());
}

engine::Routine HomeManager::CRPlayMuzzleEffect() {
    // The routine dies with the manager's object, which is what ends the loop.
    while (sceneObject().activeInHierarchy()) {
        co_await engine::WaitForSeconds(kMuzzleInterval);
        if (authored_.muzzleEffect) authored_.muzzleEffect->Play();
    }
}

}  // namespace Tindrel
