#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "src/characters/CharacterScreen.h"
#include "src/views/BaseViewController.h"
#include "src/views/CharacterItemController.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tindrel {

class CharacterInforController;
class CharacterManager;

// The screen of the character showroom: a scrolling list of the roster's icons, the shown
// character's level and five statistics (bar and "current/max"), and by its state the unlock button
// with its price, the upgrade button with its price or the maximum-level marker, and the select
// button. A purchase is offered only while its button is interactable, that is while the purse
// covers the price. The list entries belong to the view: made once, reused on every visit.
class CharacterViewController : public BaseViewController, public CharacterScreen {
public:
    // References into the view's own template.
    struct Authored {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::RectTransform* characterItemContentTrans = nullptr;
        engine::RectTransform* lockedPanelTrans = nullptr;
        engine::RectTransform* selectButtonTrans = nullptr;
        engine::RectTransform* unlockButtonTrans = nullptr;
        engine::RectTransform* upgradeButtonTrans = nullptr;
        engine::RectTransform* maxLevelPanel = nullptr;
        engine::Button* unlockButton = nullptr;
        engine::Button* upgradeButton = nullptr;
        engine::Image* healthSlider = nullptr;
        engine::Image* damageSlider = nullptr;
        engine::Image* rangeSlider = nullptr;
        engine::Image* accuracySlider = nullptr;
        engine::Image* bulletPerMinuteSlider = nullptr;
        engine::Text* characterLevelText = nullptr;
        // The shown character's name over its level.
        engine::Text* characterNameText = nullptr;
        engine::Text* unlockPriceText = nullptr;
        engine::Text* upgradePriceText = nullptr;
        engine::Text* healthAmountText = nullptr;
        engine::Text* damageAmountText = nullptr;
        engine::Text* rangeAmountText = nullptr;
        engine::Text* accuracyAmountText = nullptr;
        engine::Text* bulletPerMinuteAmountText = nullptr;
        engine::Text* totalCoinsText = nullptr;
        engine::Template<CharacterItemController> characterItemControllerTemplate;
        // Entry i sits at itemStep * i from the content's start, after the padding; the content
        // grows along the list to hold them all.
        engine::Vector2 itemStep{0.f, -190.f};
        float itemPadding = 20.f;
    };

    static constexpr float kFadeTime = 0.75f;
    static constexpr float kUpgradeHoldTime = 0.5f;
    static constexpr float kLoadSceneDelay = 0.25f;

    explicit CharacterViewController(Authored authored);

    void OnShow() override;
    void OnClose() override;
    void Update() override;

    // The showroom's call, once per character in roster order: an entry (reused when one is free),
    // set up for that character.
    void CreateCharacterItem(const std::string& charName) override;
    // The first inactive entry, else a new one under the content, inactive.
    CharacterItemController* GetCharacterItemController();
    // Marks the entry of that name, shows its character in the showroom and the character's state
    // and statistics on the screen. A name without an active entry changes nothing.
    void SetCurrentSelectedCharacter(const std::string& charName) override;

    void OnClickUnlockButton();
    void OnClickUpgradeButton();
    void OnClickSelectButton();
    void OnClickCloseButton();

    const std::vector<CharacterItemController*>& ListCharacterItemController() const {
        return listCharacterItemController;
    }
    // The showroom's clone of the character shown; null before one is shown or once its scene is gone.
    CharacterInforController* CurrentCharInfor() const { return currentCharInfor.get(); }

private:
    // Finds the showroom of the current scene when the one known is gone.
    void FindCharacterManager();
    void ShowStatistics(const CharacterInforController& character);
    // Disables the upgrade button, and after the hold enables it if the purse covers the price.
    void StartUpgradeButtonHold();
    engine::Routine CRHandleUpgradeButton(unsigned hold);

    engine::CanvasGroup* canvasGroup;
    engine::RectTransform* characterItemContentTrans;
    engine::RectTransform* lockedPanelTrans;
    engine::RectTransform* selectButtonTrans;
    engine::RectTransform* unlockButtonTrans;
    engine::RectTransform* upgradeButtonTrans;
    engine::RectTransform* maxLevelPanel;
    engine::Button* unlockButton;
    engine::Button* upgradeButton;
    engine::Image* healthSlider;
    engine::Image* damageSlider;
    engine::Image* rangeSlider;
    engine::Image* accuracySlider;
    engine::Image* bulletPerMinuteSlider;
    engine::Text* characterLevelText;
    engine::Text* characterNameText;
    engine::Text* unlockPriceText;
    engine::Text* upgradePriceText;
    engine::Text* healthAmountText;
    engine::Text* damageAmountText;
    engine::Text* rangeAmountText;
    engine::Text* accuracyAmountText;
    engine::Text* bulletPerMinuteAmountText;
    engine::Text* totalCoinsText;
    engine::Template<CharacterItemController> characterItemControllerTemplate;
    engine::Vector2 itemStep;
    float itemPadding;

    // Both live in the "Character" scene and die with it; the view outlives them.
    engine::Ref<CharacterManager> characterManager;
    engine::Ref<CharacterInforController> currentCharInfor;
    std::vector<CharacterItemController*> listCharacterItemController;
    // Only the latest hold decides the upgrade button: an older one ending early would judge the
    // purse before a coin removal that a newer purchase started had finished.
    unsigned upgradeHold = 0;
};

}  // namespace Tindrel
