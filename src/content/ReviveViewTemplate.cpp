#include "src/content/ReviveViewTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/ScreenAnchors.h"
#include "src/content/ScreenWidgets.h"
#include "src/content/UiPalette.h"

namespace Tindrel {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::SpriteFactory;
using engine::TextAnchor;
using engine::UiFactory;
using engine::Vector2;
using W = ScreenWidgets;

constexpr Vector2 kCardSize{820, 660};
constexpr float kRingSize = 230;

ReviveViewController* Build(SceneObject& root) {
    UiFactory::AddRect(root)->Stretch();
    ReviveViewController::Authored a;
    a.canvasGroup = root.AddComponent<engine::CanvasGroup>();

    // The dim takes the pointers, so the HUD under it stays still.
    engine::Image* dim = UiFactory::CreateImage(root, "Dim", UiPalette::kPanelDeep.WithAlpha(0.72f));
    UiFactory::RectOf(*dim)->Stretch();
    engine::Image* card = UiFactory::CreatePanel(root, "ReviveCard", UiPalette::kPanel, 36);
    card->SetRaycastTarget(false);
    UiFactory::RectOf(*card)->Place(kCentre, Vector2(0, 10), kCardSize, kCentre);
    SceneObject& c = card->sceneObject();

    W::Label(c, "Title", "CONTINUE?", 84, UiPalette::kText, TextAnchor::MiddleCenter, true, kCentre,
             Vector2(0, 250), Vector2(760, 110), kCentre)
        ->SetOutline(UiPalette::kOutline, 4.f);
    W::Label(c, "Subtitle", "Watch a short video to drive on", 32, UiPalette::kTextSoft,
             TextAnchor::MiddleCenter, false, kCentre, Vector2(0, 180), Vector2(760, 50), kCentre);

    // The seconds left in a ring that empties clockwise.
    W::Picture(c, "RingTrack", UiPalette::kPanelDeep, SpriteFactory::Ring(0.16f), kCentre, Vector2(0, 30),
               Vector2(kRingSize));
    a.reviveSlider = W::Picture(c, "ReviveSlider", UiPalette::kPrimary, SpriteFactory::Ring(0.16f), kCentre,
                                Vector2(0, 30), Vector2(kRingSize));
    a.reviveSlider->SetFillMethod(engine::FillMethod::Radial360);
    a.reviveSlider->SetFillOrigin(engine::FillOrigin::Top);
    a.countDownText = W::Label(c, "CountDownText", "5", 110, UiPalette::kText, TextAnchor::MiddleCenter, true,
                               kCentre, Vector2(0, 30), Vector2(kRingSize, kRingSize), kCentre);

    engine::Button* revive =
        W::RaisedButton(c, "ReviveButton", UiPalette::kConfirm, kCentre, Vector2(0, -165), Vector2(460, 130),
                        "REVIVE", 56, SpriteFactory::GetIcon(engine::Icon::Play));
    // The pulse owns the button's scale; the press shows by its tint.
    revive->SetPressedScale(1.f);
    a.reviveButtonTrans = UiFactory::RectOf(*revive);
    engine::Button* close = W::RaisedButton(c, "CloseButton", Color::Hex(0x46557A), kCentre, Vector2(0, -280),
                                            Vector2(300, 74), "NO THANKS", 30);

    ReviveViewController* view = root.AddComponent<ReviveViewController>(a);
    revive->AddListener([view] { view->OnClickReviveButton(); });
    close->AddListener([view] { view->OnClickCloseButton(); });
    return view;
}

}  // namespace

engine::Template<ReviveViewController> ReviveViewTemplate() {
    return engine::Template<ReviveViewController>("ReviveView", Build);
}

}  // namespace Tindrel
