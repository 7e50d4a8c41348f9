#include "src/content/CharacterItemTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiFactory.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::SpriteFactory;
using engine::UiFactory;
using engine::Vector2;

constexpr float kSize = 170.f;
constexpr float kRadius = UiPalette::kPanelRadius;
constexpr float kFrame = 6.f;

CharacterItemController* Build(engine::SceneObject& root) {
    // Placed by the view from the top of the list, centred across it.
    UiFactory::AddRect(root)->Place(Vector2(0.5f, 1.f), Vector2(0), Vector2(kSize), Vector2(0.5f, 1.f));
    engine::Image* tile = root.AddComponent<engine::Image>();
    tile->SetColor(UiPalette::kPanelDeep.WithAlpha(0.92f));
    tile->SetSprite(SpriteFactory::RoundedRect(kRadius));
    tile->SetType(engine::ImageType::Sliced);
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(tile);
    button->SetPressedScale(0.94f);

    engine::Image* glow = UiFactory::CreateImage(root, "Glow", UiPalette::kBackgroundTop.WithAlpha(0.8f),
                                                 SpriteFactory::SoftCircle());
    glow->SetRaycastTarget(false);
    UiFactory::RectOf(*glow)->Stretch(Vector2(10), Vector2(10));

    CharacterItemController::Authored a;
    a.characterImage = UiFactory::CreateImage(root, "Icon", engine::Color::White());
    a.characterImage->SetRaycastTarget(false);
    a.characterImage->SetPreserveAspect(true);
    UiFactory::RectOf(*a.characterImage)->Stretch(Vector2(16), Vector2(16));

    a.backgroundImage = UiFactory::CreateImage(root, "Background", CharacterItemController::kDeselectedColor,
                                               SpriteFactory::RoundedFrame(kRadius, kFrame));
    a.backgroundImage->SetType(engine::ImageType::Sliced);
    a.backgroundImage->SetRaycastTarget(false);
    // The frame is softer than its colour, so white entries stay quiet and the red one stands out.
    a.backgroundImage->SetTint(engine::Color(1, 1, 1, 0.85f));
    UiFactory::RectOf(*a.backgroundImage)->Stretch();

    CharacterItemController* item = root.AddComponent<CharacterItemController>(a);
    button->AddListener([item] { item->OnClick(); });
    return item;
}

}  // namespace

engine::Template<CharacterItemController> CharacterItemTemplate() {
    return engine::Template<CharacterItemController>("CharacterItem", Build);
}

}  // namespace Tindrel
