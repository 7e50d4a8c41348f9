#include "src/characters/CharacterManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/characters/CharacterScreen.h"
#include "src/characters/CharacterServices.h"
#include "src/characters/ScrollingFloor.h"

namespace Tindrel {

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

CharacterManager::CharacterManager(Authored authored) : authored_(std::move(authored)) {}

void CharacterManager::Start() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    CharacterServices::ShowCharacterView();
    CharacterScreen* view = CharacterServices::Screen();

    const CharacterContainer* roster = CharacterServices::Roster();
    if (!roster) return;
    const std::vector<CharacterContainer::CharacterTemplate>& templates = roster->CharacterInforControllers();
    for (size_t i = 0; i < templates.size(); ++i) {
        CharacterInforController* clone = engine::Instantiate(templates[i]);
        if (!clone) continue;
        clone->SetSequenceNumber(static_cast<int>(i));
        clone->transform().SetLocalScale(engine::Vector3(1.f));
        listCharacterInforController.push_back(clone);
        if (view) view->CreateCharacterItem(clone->CharacterName());
    }
    if (listCharacterInforController.empty() || !view) return;
    const int last = static_cast<int>(listCharacterInforController.size()) - 1;
    const int index = std::clamp(roster->SelectedCharacterIndex(), 0, last);
    view->SetCurrentSelectedCharacter(
        listCharacterInforController[static_cast<size_t>(index)]->CharacterName());
}

void CharacterManager::Update() {
    if (authored_.platformTrans) ScrollingFloor::Scroll(*authored_.platformTrans, engine::Time::deltaTime());
}

void CharacterManager::SetCurrentSelectedCharacter(const std::string& charName) {
    for (CharacterInforController* character : listCharacterInforController)
        character->sceneObject().SetActive(character->CharacterName() == charName);
}

CharacterInforController* CharacterManager::GetCharacterInforController(const std::string& charName) const {
    for (CharacterInforController* character : listCharacterInforController)
        if (character->CharacterName() == charName) return character;
    return listCharacterInforController.empty() ? nullptr : listCharacterInforController.front();
}

void CharacterManager::PlayConfettiEffects() {
    for (engine::ParticleSystem* confetti : authored_.confettiEffects) {
        if (!confetti) continue;
        confetti->Stop();
        confetti->Play();
    }
}

}  // namespace Tindrel
