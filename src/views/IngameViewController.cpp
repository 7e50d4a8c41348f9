#include "src/views/IngameViewController.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/characters/CharacterContainer.h"
#include "src/characters/CharacterInforController.h"
#include "src/model/PlayerPrefsKeys.h"
#include "src/model/Utilities.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

namespace {

void SetFill(engine::Image* image, float amount) {
    if (image) image->SetFillAmount(amount);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

IngameViewController::IngameViewController(const Authored& authored)
    : BaseViewController(Tindrel::ViewType::INGAME_VIEW), authored_(authored) {}

void IngameViewController::OnShow() {
    SetActive(authored_.tutorialPanelTrans, !Utilities::IsShowTutorial());
    if (ViewServices::IsRunRevived()) return;
    HideMode(authored_.magnetModePanelTrans, authored_.magnetModeSlider);
    HideMode(authored_.shieldModePanelTrans, authored_.shieldModeSlider);
}

void IngameViewController::Update() {
    const int level = ViewServices::RunLevel();
    if (level != shownGameLevel && level > 0) {
        shownGameLevel = level;
        SetText(authored_.gameLevelText, "LEVEL " + std::to_string(level));
    }
    const int coins = ViewServices::CollectedCoins();
    if (coins != shownRunCoins) {
        shownRunCoins = coins;
        SetText(authored_.runCoinsText, std::to_string(coins));
    }
}

void IngameViewController::OnClose() {
    SetActive(authored_.magnetModePanelTrans, false);
    SetActive(authored_.shieldModePanelTrans, false);
    sceneObject().SetActive(false);
}

void IngameViewController::OnSetupPlayer(const std::string& charName, int level) {
    if (authored_.iconImage) {
        authored_.iconImage->SetSprite(LoadIcon(std::string(kIconFolder) + charName));
        // Without a picture the image would draw a plain square: none at all instead.
        authored_.iconImage->SetEnabled(authored_.iconImage->sprite() != nullptr);
    }
    SetText(authored_.playerLevelText, "Level: " + std::to_string(level));
}

void IngameViewController::UpdateHealth(float currentHealth, float maxHealth) {
    SetFill(authored_.healthSlider, currentHealth / maxHealth);
}

void IngameViewController::UpdateDamage(float currentDamage, float maxDamage) {
    SetText(authored_.damageText, StatText(currentDamage, maxDamage));
}

void IngameViewController::UpdateRange(float currentRange, float maxRange) {
    SetText(authored_.rangeText, StatText(currentRange, maxRange));
}

void IngameViewController::UpdateAccuracy(float currentAccuracy, float maxAccuracy) {
    SetText(authored_.accuracyText, StatText(currentAccuracy, maxAccuracy));
}

void IngameViewController::UpdateFireRate(int bulletPerMinute) {
    SetText(authored_.fireRateText, FireRateText(bulletPerMinute));
}

void IngameViewController::UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime) {
    ShowModeTime(authored_.magnetModePanelTrans, authored_.magnetModeSlider, maxActiveTime,
                 currentActiveTime);
}

void IngameViewController::DisableMagnetModePanel() {
    HideMode(authored_.magnetModePanelTrans, authored_.magnetModeSlider);
}

void IngameViewController::UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime) {
    ShowModeTime(authored_.shieldModePanelTrans, authored_.shieldModeSlider, maxActiveTime,
                 currentActiveTime);
}

void IngameViewController::DisableShieldModePanel() {
    HideMode(authored_.shieldModePanelTrans, authored_.shieldModeSlider);
}

void IngameViewController::ShowModeTime(engine::RectTransform* panel, engine::Image* slider,
                                        float maxActiveTime, float currentActiveTime) {
    if (panel && !panel->sceneObject().activeInHierarchy()) panel->sceneObject().SetActive(true);
    SetFill(slider, currentActiveTime / maxActiveTime);
}

void IngameViewController::HideMode(engine::RectTransform* panel, engine::Image* slider) {
    SetActive(panel, false);
    SetFill(slider, 1.f);
}

void IngameViewController::OnClickCloseTutorialButton() {
    ViewServices::PlayButtonSound();
    if (engine::SettingsStore* store = ViewServices::Store()) store->SetInt(PlayerPrefsKeys::PPK_TUTORIAL, 1);
    SetActive(authored_.tutorialPanelTrans, false);
    ViewServices::PlayRun();
}

std::string IngameViewController::FloatText(float value) {
    // The general form of up to 7 significant digits (%.7G: no trailing zeros, an exponent only for
    // very large or small values) of the shortest decimal that reads back as this float or one of its
    // two neighbours. A statistic is made by float arithmetic whose last rounding can land a step off
    // the designer's number (1.5 + 0.6 x 14 is 9.9000006, whose own shortest text is 9.900001); one
    // step of slack shows the number meant, 9.9.
    char text[32];
    double shown = static_cast<double>(value);
    if (std::isfinite(value)) {
        const float below = std::nextafter(value, -INFINITY);
        const float above = std::nextafter(value, INFINITY);
        for (int digits = 1; digits < 7; ++digits) {
            const int length = std::snprintf(text, sizeof text, "%.*G", digits, static_cast<double>(value));
            double decimal = 0;
            const auto read = std::from_chars(text, text + length, decimal);
            const float back = static_cast<float>(decimal);
            if (read.ec == std::errc() && (back == value || back == below || back == above)) {
                shown = decimal;
                break;
            }
        }
    }
    std::snprintf(text, sizeof text, "%.7G", shown);
    return text;
}

std::string IngameViewController::StatText(float current, float max) {
    return FloatText(current) + "/" + FloatText(max);
}

std::string IngameViewController::FireRateText(int bulletPerMinute) {
    const float seconds = 60.f / static_cast<float>(bulletPerMinute);
    // Rounded in double precision with the default mode, halves to even.
    const double rounded = std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0;
    return FloatText(static_cast<float>(rounded)) + "/S";
}

std::shared_ptr<const engine::Sprite> IngameViewController::LoadIcon(const std::string& path) {
    const CharacterContainer* roster = ViewServices::Roster();
    if (!roster) return nullptr;
    for (const CharacterContainer::CharacterTemplate& character : roster->CharacterInforControllers())
        if (const CharacterInforController* info = character.prototype(); info && info->IconName() == path)
            return info->Icon();
    return nullptr;
}

}  // namespace Tindrel
