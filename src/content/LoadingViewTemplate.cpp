#include "src/content/LoadingViewTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::SpriteFactory;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;

constexpr Vector2 kBarSize{1100.f, 44.f};
constexpr float kBarY = 250.f;
constexpr float kBarInset = 6.f;

LoadingViewController* Build(engine::SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();

    engine::Image* background = UiFactory::CreateImage(
        root, "Background", engine::Color::White(),
        SpriteFactory::VerticalGradient(UiPalette::kBackgroundTop, UiPalette::kBackgroundBottom));
    UiFactory::RectOf(*background)->Stretch();

    // Warm light behind the emblem, cool light low on the right: depth without a picture.
    engine::Image* glow = UiFactory::CreateImage(root, "Glow", UiPalette::kPrimary.WithAlpha(0.22f),
                                                 SpriteFactory::SoftCircle());
    glow->SetRaycastTarget(false);
    UiFactory::RectOf(*glow)->Place(Vector2(0.5f), Vector2(0, 170), Vector2(900));
    engine::Image* cool = UiFactory::CreateImage(root, "CoolGlow", engine::Color::Hex(0x4FA3FF, 0.12f),
                                                 SpriteFactory::SoftCircle());
    cool->SetRaycastTarget(false);
    UiFactory::RectOf(*cool)->Place(Vector2(1, 0), Vector2(-200, 150), Vector2(1100), Vector2(0.5f));

    engine::Image* ring =
        UiFactory::CreateImage(root, "EmblemRing", UiPalette::kPrimary, SpriteFactory::Ring(0.1f));
    UiFactory::RectOf(*ring)->Place(Vector2(0.5f), Vector2(0, 250), Vector2(300));
    engine::Image* disc = UiFactory::CreateImage(
        ring->sceneObject(), "EmblemDisc", UiPalette::kPanelDeep.WithAlpha(0.85f), SpriteFactory::Circle());
    UiFactory::RectOf(*disc)->Stretch(Vector2(30), Vector2(30));
    engine::Image* tank = UiFactory::CreateImage(ring->sceneObject(), "EmblemTank", UiPalette::kPrimary,
                                                 SpriteFactory::GetIcon(engine::Icon::Tank));
    UiFactory::RectOf(*tank)->Stretch(Vector2(62), Vector2(62));

    engine::Text* title = UiFactory::CreateText(root, "Title", "TINDREL", 150.f, UiPalette::kText,
                                                TextAnchor::MiddleCenter, true);
    title->SetOutline(UiPalette::kOutline, 4.f);
    UiFactory::RectOf(*title)->Place(Vector2(0.5f), Vector2(0, 10), Vector2(1400, 190));
    engine::Text* subtitle = UiFactory::CreateText(root, "Subtitle", "TANK RUN", 40.f,
                                                   UiPalette::kPrimaryLight, TextAnchor::MiddleCenter, true);
    UiFactory::RectOf(*subtitle)->Place(Vector2(0.5f), Vector2(0, -100), Vector2(800, 60));

    // The bar: a dark rounded track and an orange fill inside it, cut from the left by the amount.
    engine::Image* track =
        UiFactory::CreatePanel(root, "LoadingBar", UiPalette::kPanelDeep.WithAlpha(0.9f), kBarSize.y * 0.5f);
    UiFactory::RectOf(*track)->Place(Vector2(0.5f, 0), Vector2(0, kBarY), kBarSize, Vector2(0.5f));
    engine::Image* frame =
        UiFactory::CreateImage(track->sceneObject(), "Frame", engine::Color(1, 1, 1, 0.14f),
                               SpriteFactory::RoundedFrame(kBarSize.y * 0.5f, 2.f));
    frame->SetType(engine::ImageType::Sliced);
    UiFactory::RectOf(*frame)->Stretch();
    engine::Image* fill = UiFactory::CreatePanel(track->sceneObject(), "LoadingFill", UiPalette::kPrimary,
                                                 kBarSize.y * 0.5f - kBarInset);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::FillOrigin::Left);
    fill->SetFillAmount(0.f);
    UiFactory::RectOf(*fill)->Stretch(Vector2(kBarInset), Vector2(kBarInset));

    engine::Text* label = UiFactory::CreateText(root, "LoadingLabel", "LOADING", UiPalette::kBodySize,
                                                UiPalette::kTextSoft, TextAnchor::LowerLeft, true);
    UiFactory::RectOf(*label)->Place(Vector2(0.5f, 0), Vector2(-kBarSize.x * 0.5f + 8.f, kBarY + 40.f),
                                     Vector2(600, 60), Vector2(0, 0));
    engine::Text* percent = UiFactory::CreateText(root, "LoadingPercent", "0%", UiPalette::kButtonSize,
                                                  UiPalette::kText, TextAnchor::LowerRight, true);
    UiFactory::RectOf(*percent)->Place(Vector2(0.5f, 0), Vector2(kBarSize.x * 0.5f - 8.f, kBarY + 36.f),
                                       Vector2(400, 70), Vector2(1, 0));

    engine::Text* tip =
        UiFactory::CreateText(root, "Tip", "Steer with the left stick, turn the turret with the right", 28.f,
                              UiPalette::kTextSoft, TextAnchor::MiddleCenter);
    UiFactory::RectOf(*tip)->Place(Vector2(0.5f, 0), Vector2(0, 150), Vector2(1500, 50), Vector2(0.5f));

    LoadingViewController::Authored authored;
    authored.loadingPercentText = percent;
    authored.loadingSliderImage = fill;
    return root.AddComponent<LoadingViewController>(authored);
}

}  // namespace

engine::Template<LoadingViewController> LoadingViewTemplate() {
    return engine::Template<LoadingViewController>("LoadingView", Build);
}

}  // namespace Tindrel
