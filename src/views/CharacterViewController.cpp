#include "src/views/CharacterViewController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/characters/CharacterManager.h"
#include "src/model/Utilities.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// A float statistic: "current/max" and the bar at current / max.
void ShowStatistic(engine::Text* text, engine::Image* slider, float current, float max) {
    SetText(text, IngameViewController::StatText(current, max));
    if (slider) slider->SetFillAmount(current / max);
}

}  // namespace

CharacterViewController::CharacterViewController(Authored a)
    : BaseViewController(Tindrel::ViewType::CHARACTER_VIEW),
      canvasGroup(a.canvasGroup),
      characterItemContentTrans(a.characterItemContentTrans),
      lockedPanelTrans(a.lockedPanelTrans),
      selectButtonTrans(a.selectButtonTrans),
      unlockButtonTrans(a.unlockButtonTrans),
      upgradeButtonTrans(a.upgradeButtonTrans),
      maxLevelPanel(a.maxLevelPanel),
      unlockButton(a.unlockButton),
      upgradeButton(a.upgradeButton),
      healthSlider(a.healthSlider),
      damageSlider(a.damageSlider),
      rangeSlider(a.rangeSlider),
      accuracySlider(a.accuracySlider),
      bulletPerMinuteSlider(a.bulletPerMinuteSlider),
      characterLevelText(a.characterLevelText),
      characterNameText(a.characterNameText),
      unlockPriceText(a.unlockPriceText),
      upgradePriceText(a.upgradePriceText),
      healthAmountText(a.healthAmountText),
      damageAmountText(a.damageAmountText),
      rangeAmountText(a.rangeAmountText),
      accuracyAmountText(a.accuracyAmountText),
      bulletPerMinuteAmountText(a.bulletPerMinuteAmountText),
      totalCoinsText(a.totalCoinsText),
      characterItemControllerTemplate(std::move(a.characterItemControllerTemplate)),
      itemStep(a.itemStep),
      itemPadding(a.itemPadding) {}

void CharacterViewController::OnShow() {
    if (canvasGroup) FadeInCanvasGroup(canvasGroup, kFadeTime, 0.f);
    if (!characterManager) FindCharacterManager();
}

void CharacterViewController::OnClose() {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    for (CharacterItemController* item : listCharacterItemController) item->sceneObject().SetActive(false);
    sceneObject().SetActive(false);
}

void CharacterViewController::Update() {
    SetText(totalCoinsText, std::to_string(ViewServices::ShownTotalCoins()));
}

void CharacterViewController::FindCharacterManager() {
    engine::Scene& scene = ViewServices::Engine()->activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (CharacterManager* manager = scene.GetRoot(i)->GetComponentInChildren<CharacterManager>(true)) {
            characterManager = manager;
            return;
        }
}

void CharacterViewController::CreateCharacterItem(const std::string& charName) {
    CharacterItemController* item = GetCharacterItemController();
    if (!item) return;
    item->sceneObject().SetActive(true);
    item->OnSetup(charName);
}

CharacterItemController* CharacterViewController::GetCharacterItemController() {
    for (CharacterItemController* item : listCharacterItemController)
        if (!item->sceneObject().activeSelf()) return item;
    if (!characterItemContentTrans) return nullptr;
    CharacterItemController* item = engine::Instantiate(characterItemControllerTemplate);
    if (!item) return nullptr;
    const size_t index = listCharacterItemController.size();
    // Entry i always shows roster character i, so its place and name follow its index.
    item->sceneObject().SetName(characterItemControllerTemplate.name() + std::to_string(index));
    item->transform().SetParent(&characterItemContentTrans->transform(), true);
    item->transform().SetLocalScale(engine::Vector3(1.f));
    const engine::Vector2 along(itemStep.x > 0   ? 1.f
                                : itemStep.x < 0 ? -1.f
                                                 : 0.f,
                                itemStep.y > 0   ? 1.f
                                : itemStep.y < 0 ? -1.f
                                                 : 0.f);
    if (auto* rect = item->sceneObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(along * itemPadding + itemStep * float(index));
    // The content grows along the list to hold every entry and the padding at both ends.
    const engine::Vector2 length = glm::abs(itemStep) * float(index + 1) + engine::Vector2(2.f * itemPadding);
    const engine::Vector2 size = characterItemContentTrans->sizeDelta();
    characterItemContentTrans->SetSizeDelta(
        engine::Vector2(along.x != 0 ? length.x : size.x, along.y != 0 ? length.y : size.y));
    item->sceneObject().SetActive(false);
    listCharacterItemController.push_back(item);
    return item;
}

void CharacterViewController::SetCurrentSelectedCharacter(const std::string& charName) {
    if (!characterManager) FindCharacterManager();
    for (CharacterItemController* item : listCharacterItemController) {
        if (!item->sceneObject().activeSelf()) continue;
        if (item->CharacterName() != charName) {
            item->OnDeselect();
            continue;
        }
        item->OnSelect();
        CharacterManager* manager = characterManager.get();
        if (!manager) continue;
        manager->SetCurrentSelectedCharacter(charName);
        currentCharInfor = manager->GetCharacterInforController(charName);
        CharacterInforController* character = currentCharInfor.get();
        if (!character) continue;

        if (character->IsUnlocked()) {
            SetActive(lockedPanelTrans, false);
            SetActive(unlockButtonTrans, false);
            SetActive(selectButtonTrans, true);
            if (character->IsMaxLevel()) {
                SetActive(upgradeButtonTrans, false);
                SetActive(maxLevelPanel, true);
            } else {
                SetActive(upgradeButtonTrans, true);
                SetActive(maxLevelPanel, false);
                SetText(upgradePriceText, std::to_string(character->UpgradePrice()));
                StartUpgradeButtonHold();
            }
        } else {
            SetActive(lockedPanelTrans, true);
            SetActive(unlockButtonTrans, true);
            SetActive(selectButtonTrans, false);
            SetActive(upgradeButtonTrans, false);
            SetActive(maxLevelPanel, false);
            SetText(unlockPriceText, std::to_string(character->UnlockPrice()));
            SetInteractable(unlockButton, ViewServices::TotalCoins() >= character->UnlockPrice());
        }
        SetText(characterNameText, character->CharacterName());
        SetText(characterLevelText, "Level: " + std::to_string(character->CurrentLevel()));
        ShowStatistics(*character);
    }
}

void CharacterViewController::ShowStatistics(const CharacterInforController& character) {
    const CharacterParams cur =
        Utilities::GetCharacterParamsConfiguration(character.CharacterName(), character.CurrentLevel());
    const CharacterParams max = Utilities::GetMaxCharacterParamsConfiguration(character.CharacterName());
    ShowStatistic(healthAmountText, healthSlider, cur.HealthAmount(), max.HealthAmount());
    ShowStatistic(damageAmountText, damageSlider, cur.DamageAmount(), max.DamageAmount());
    ShowStatistic(rangeAmountText, rangeSlider, cur.RangeAmount(), max.RangeAmount());
    ShowStatistic(accuracyAmountText, accuracySlider, cur.AccuracyAmount(), max.AccuracyAmount());
    SetText(bulletPerMinuteAmountText,
            std::to_string(cur.BulletAmountPerMinute()) + "/" + std::to_string(max.BulletAmountPerMinute()));
    if (bulletPerMinuteSlider)
        bulletPerMinuteSlider->SetFillAmount(static_cast<float>(cur.BulletAmountPerMinute()) /
                                             static_cast<float>(max.BulletAmountPerMinute()));
}

void CharacterViewController::StartUpgradeButtonHold() {
    StartCoroutine(CRHandleUpgradeButton(++upgradeHold));
}

engine::Routine CharacterViewController::CRHandleUpgradeButton(unsigned hold) {
    SetInteractable(upgradeButton, false);
    co_await engine::WaitForSeconds(kUpgradeHoldTime);
    if (hold != upgradeHold) co_return;
    const CharacterInforController* character = currentCharInfor.get();
    SetInteractable(upgradeButton, character && ViewServices::TotalCoins() >= character->UpgradePrice());
}

void CharacterViewController::OnClickUnlockButton() {
    ViewServices::PlayUnlockSound();
    CharacterInforController* character = currentCharInfor.get();
    if (!character) return;
    character->Unlock();
    if (CharacterManager* manager = characterManager.get()) manager->PlayConfettiEffects();
    SetActive(lockedPanelTrans, false);
    SetActive(unlockButtonTrans, false);
    SetActive(selectButtonTrans, true);
    SetActive(upgradeButtonTrans, true);
    SetText(upgradePriceText, std::to_string(character->UpgradePrice()));
    StartUpgradeButtonHold();
}

void CharacterViewController::OnClickUpgradeButton() {
    ViewServices::PlayUnlockSound();
    CharacterInforController* character = currentCharInfor.get();
    if (!character) return;
    character->Upgrade();
    SetCurrentSelectedCharacter(character->CharacterName());
}

void CharacterViewController::OnClickSelectButton() {
    ViewServices::PlayButtonSound();
    CharacterContainer* roster = ViewServices::Roster();
    if (const CharacterInforController* character = currentCharInfor.get(); character && roster)
        roster->SetSelectedCharacterIndex(character->SequenceNumber());
    LoadScene("Home", kLoadSceneDelay);
}

void CharacterViewController::OnClickCloseButton() {
    ViewServices::PlayButtonSound();
    LoadScene("Home", kLoadSceneDelay);
}

}  // namespace Tindrel
