#include "src/views/CharacterItemController.h"

#include "engine/ui/Image.h"
#include "src/views/CharacterViewController.h"
#include "src/views/IngameViewController.h"
#include "src/views/ViewManager.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

void CharacterItemController::OnSetup(const std::string& charName) {
    characterName = charName;
    if (!authored_.characterImage) return;
    authored_.characterImage->SetSprite(
        IngameViewController::LoadIcon(std::string(IngameViewController::kIconFolder) + charName));
    // Without a picture the image would draw a plain square: none at all instead.
    authored_.characterImage->SetEnabled(authored_.characterImage->sprite() != nullptr);
}

void CharacterItemController::OnClick() {
    ViewServices::PlayTickSound();
    if (ViewManager* views = ViewServices::Views())
        if (Tindrel::CharacterViewController* view = views->CharacterViewController())
            view->SetCurrentSelectedCharacter(characterName);
}

void CharacterItemController::OnSelect() {
    if (authored_.backgroundImage) authored_.backgroundImage->SetColor(kSelectedColor);
}

void CharacterItemController::OnDeselect() {
    if (authored_.backgroundImage) authored_.backgroundImage->SetColor(kDeselectedColor);
}

}  // namespace Tindrel
