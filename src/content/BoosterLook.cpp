#include "src/content/BoosterLook.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiFactory.h"
#include "src/content/HudSprites.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Vector2;

// Canvas units per world unit is 100: the label is 2.6 by 1 world units.
constexpr float kCanvasScale = 0.01f;
constexpr Vector2 kLabelSize(260.f, 100.f);

}  // namespace

engine::Color BoosterLook::ColorOf(BoosterType boosterType) {
    switch (boosterType) {
        case BoosterType::DAMAGE_BOOSTER:
            return UiPalette::kPrimary;
        case BoosterType::HEALTH_BOOSTER:
            return UiPalette::kConfirm;
        case BoosterType::RANGE_BOOSTER:
            return engine::Color::Hex(0x4FA3FF);
        case BoosterType::ACCURACY_BOOSTER:
            return engine::Color::Hex(0xFF5A6A);
        case BoosterType::FIRERATE_BOOSTER:
            return UiPalette::kCoin;
    }
    return engine::Color::White();
}

std::shared_ptr<const engine::Sprite> BoosterLook::IconOf(BoosterType boosterType) {
    switch (boosterType) {
        case BoosterType::DAMAGE_BOOSTER:
            return HudSprites::Damage();
        case BoosterType::HEALTH_BOOSTER:
            return engine::SpriteFactory::GetIcon(engine::Icon::Heart);
        case BoosterType::RANGE_BOOSTER:
            return HudSprites::Range();
        case BoosterType::ACCURACY_BOOSTER:
            return HudSprites::Accuracy();
        case BoosterType::FIRERATE_BOOSTER:
            return HudSprites::FireRate();
    }
    return nullptr;
}

BoosterLook::Label BoosterLook::AddLabel(engine::SceneObject& parent, BoosterType boosterType, float height) {
    engine::SceneObject* root = parent.CreateChild("Label");
    root->transform().SetLocalPosition(engine::Vector3(0.f, height, 0.f));
    root->transform().SetLocalScale(engine::Vector3(kCanvasScale));
    root->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)->SetWorldRect(kLabelSize);

    const engine::Color color = ColorOf(boosterType);
    engine::Image* icon = engine::UiFactory::CreateImage(*root, "Icon", color, IconOf(boosterType));
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    engine::UiFactory::RectOf(*icon)->Place(Vector2(0.f, 0.5f), Vector2(4.f, 0.f), Vector2(84.f),
                                            Vector2(0.f, 0.5f));

    engine::Text* amount = engine::UiFactory::CreateText(*root, "Amount", "+0", 78.f, color,
                                                         engine::TextAnchor::MiddleLeft, true);
    amount->SetRaycastTarget(false);
    amount->SetWrap(false);
    amount->SetOutline(UiPalette::kOutline.WithAlpha(0.9f), 5.f);
    engine::UiFactory::RectOf(*amount)->Place(Vector2(0.f, 0.5f), Vector2(96.f, 0.f),
                                              Vector2(kLabelSize.x - 96.f, kLabelSize.y), Vector2(0.f, 0.5f));
    return {&root->transform(), amount};
}

}  // namespace Tindrel
