#include "src/content/NoticeTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/content/UiPalette.h"
#include "src/views/NoticeController.h"
#include "src/views/ViewServices.h"

namespace Tindrel {

using engine::UiFactory;
using engine::Vector2;

NoticeController* NoticeTemplate::Build(engine::SceneObject& parent, Vector2 anchor, Vector2 position) {
    // The holder stays active, so the controller keeps watching while the pill is hidden.
    engine::RectTransform* holder = UiFactory::CreateRect(parent, "Notice");
    holder->Place(anchor, position, kSize, Vector2(0.5f, 0));
    engine::Image* pill = UiFactory::CreatePanel(holder->sceneObject(), "NoticePanel",
                                                 UiPalette::kPanelDeep.WithAlpha(0.92f), kSize.y * 0.5f);
    pill->SetRaycastTarget(false);
    UiFactory::RectOf(*pill)->Stretch();
    // A coloured edge, so the line reads as a warning over any scene.
    engine::Image* edge = UiFactory::CreateImage(pill->sceneObject(), "Edge", UiPalette::kAlert);
    edge->SetRaycastTarget(false);
    UiFactory::RectOf(*edge)->Place(Vector2(0, 0.5f), Vector2(kSize.y * 0.3f, 0), Vector2(10, kSize.y * 0.5f),
                                    Vector2(0.5f));
    engine::Text* text = UiFactory::CreateText(pill->sceneObject(), "NoticeText", "", kTextSize,
                                               UiPalette::kText, engine::TextAnchor::MiddleCenter, true);
    text->SetRaycastTarget(false);
    text->SetWrap(true);
    UiFactory::RectOf(*text)->Stretch(Vector2(kSize.y * 0.6f, 8), Vector2(kSize.y * 0.6f, 8));

    NoticeController::Authored a;
    a.panel = pill->sceneObject().AddComponent<engine::CanvasGroup>();
    a.panel->SetBlocksRaycasts(false);
    a.panel->SetInteractable(false);
    a.text = text;
    a.standing = &ViewServices::StorageNotice;
    return holder->sceneObject().AddComponent<NoticeController>(a);
}

}  // namespace Tindrel
