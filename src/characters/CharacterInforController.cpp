#include "src/characters/CharacterInforController.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/characters/CharacterServices.h"
#include "src/model/CharacterConfigurationObject.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/StoredValues.h"
#include "src/model/Utilities.h"

namespace Tindrel {

namespace {

template <class T>
const std::shared_ptr<T>& NoneOf() {
    static const std::shared_ptr<T> none;
    return none;
}

}  // namespace

CharacterInforController::CharacterInforController(Authored a)
    : characterName(std::move(a.characterName)),
      levelKey(PlayerPrefsKeys::CharacterLevelKey(characterName)),
      priceToUnlock(a.priceToUnlock),
      priceToUpgradeOneLevel(a.priceToUpgradeOneLevel),
      lockedColor(a.lockedColor),
      unlockedColor(a.unlockedColor),
      headMeshFilter(a.headMeshFilter),
      bodyMeshFilter(a.bodyMeshFilter),
      headMeshRenderer(a.headMeshRenderer),
      bodyMeshRenderer(a.bodyMeshRenderer),
      icon(std::move(a.icon)) {}

int CharacterInforController::CurrentLevel() const {
    // The growth record is looked up once: the level is read every frame.
    if (maxLevel == 0) maxLevel = CharacterConfigurationObject::Find(characterName).MaxLevel();
    return StoredValues::CharacterLevel(levelKey, maxLevel);
}

int CharacterInforController::UpgradePrice() const { return priceToUpgradeOneLevel * (CurrentLevel() + 1); }

bool CharacterInforController::IsUnlocked() const {
    const engine::SettingsStore* store = CharacterServices::Store();
    return store && store->GetInt(characterName, 0) == 1;
}

bool CharacterInforController::IsMaxLevel() const {
    return Utilities::IsMaxLevel(characterName, CurrentLevel());
}

const std::shared_ptr<engine::Mesh>& CharacterInforController::HeadMesh() const {
    return headMeshFilter ? headMeshFilter->mesh() : NoneOf<engine::Mesh>();
}

const std::shared_ptr<engine::Mesh>& CharacterInforController::BodyMesh() const {
    return bodyMeshFilter ? bodyMeshFilter->mesh() : NoneOf<engine::Mesh>();
}

const std::shared_ptr<engine::Material>& CharacterInforController::Material() const {
    return bodyMeshRenderer ? bodyMeshRenderer->sharedMaterial() : NoneOf<engine::Material>();
}

std::string CharacterInforController::IconName() const { return std::string(kIconFolder) + characterName; }

void CharacterInforController::Unlock() {
    engine::SettingsStore* store = CharacterServices::Store();
    {
        // The flag and the price in one commit: no start ever finds one without the other.
        const engine::SettingsStore::Batch purchase(store);
        if (store) store->SetInt(characterName, 1);
        CharacterServices::PlayUnlockSound();
        CharacterServices::RemoveTotalCoins(priceToUnlock, kPurchaseDelay);
    }
    Tint(unlockedColor);
}

void CharacterInforController::Upgrade() {
    if (IsMaxLevel()) {
        CharacterServices::PlayButtonSound();
        return;
    }
    const int level = CurrentLevel();
    engine::SettingsStore* store = CharacterServices::Store();
    // The price and the new level in one commit.
    const engine::SettingsStore::Batch purchase(store);
    CharacterServices::RemoveTotalCoins(UpgradePrice(), kPurchaseDelay);
    if (store) store->SetInt(levelKey, level + 1);
}

void CharacterInforController::Awake() {
    if (priceToUnlock == 0)
        if (engine::SettingsStore* store = CharacterServices::Store()) store->SetInt(characterName, 1);
    Tint(IsUnlocked() ? unlockedColor : lockedColor);
}

void CharacterInforController::Tint(const engine::Color& color) {
    // Multiplied onto the shared colour, so the design keeps its own colour once unlocked.
    for (engine::MeshRenderer* renderer : {headMeshRenderer, bodyMeshRenderer}) {
        if (!renderer) continue;
        const engine::Color base =
            renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : engine::Color::White();
        renderer->material().SetColor(base * color);
    }
}

}  // namespace Tindrel
