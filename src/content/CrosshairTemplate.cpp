#include "src/content/CrosshairTemplate.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UiFactory.h"
#include "src/combat/CrosshairController.h"

namespace Tindrel {

namespace {

using engine::Vector2;
using engine::Vector3;

const engine::Color kTint(1.f, 0.95f, 0.55f, 0.95f);
const engine::Color kRim(0.05f, 0.04f, 0.1f, 0.7f);
constexpr float kRimWidth = 5.f;
const Vector2 kArrowSize(40.f, 48.f);
constexpr float kRingSize = 40.f;

// A dark shape with the light one inset on it; the dark one is what moves.
engine::RectTransform* AddRimmed(engine::SceneObject& parent, const char* name,
                                 const std::shared_ptr<const engine::Sprite>& rim,
                                 const std::shared_ptr<const engine::Sprite>& face, Vector2 size) {
    engine::Image* back = engine::UiFactory::CreateImage(parent, name, kRim, rim);
    back->SetRaycastTarget(false);
    engine::RectTransform* rect = engine::UiFactory::RectOf(*back);
    rect->SetSizeDelta(size + Vector2(2.f * kRimWidth));
    engine::Image* front = engine::UiFactory::CreateImage(back->sceneObject(), "Face", kTint, face);
    front->SetRaycastTarget(false);
    engine::UiFactory::RectOf(*front)->Stretch(Vector2(kRimWidth), Vector2(kRimWidth));
    return rect;
}

engine::RectTransform* AddArrow(engine::SceneObject& canvas, const char* name,
                                engine::ArrowDirection points) {
    const auto arrow = engine::SpriteFactory::Arrow(points);
    return AddRimmed(canvas, name, arrow, arrow, kArrowSize);
}

}  // namespace

CrosshairController* CrosshairTemplate::AddTo(engine::SceneObject& turret, float height) {
    engine::SceneObject* object = turret.CreateChild("Crosshair");
    object->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)
        ->SetWorldRect(Vector2(1000.f, 100.f));
    CrosshairController::Authored a;
    a.canvasTrans = engine::UiFactory::AddRect(*object);
    object->transform().SetLocalPosition(Vector3(0.f, height, 0.f));
    // Flat, facing up: the camera above and behind sees it on the line of fire whichever way the
    // turret points, and its arrows stay across the line of fire.
    object->transform().SetLocalRotation(engine::Mathf::Euler(90.f, 0.f, 0.f));
    object->transform().SetLocalScale(Vector3(1.f / kUnitsPerMetre));
    // The rim ring is thicker than the face, so it shows inside and outside it.
    AddRimmed(*object, "Centre", engine::SpriteFactory::Ring(0.5f), engine::SpriteFactory::Ring(0.3f),
              Vector2(kRingSize));
    // Each arrow points in toward the centre.
    a.leftArrowTrans = AddArrow(*object, "LeftArrow", engine::ArrowDirection::Right);
    a.rightArrowTrans = AddArrow(*object, "RightArrow", engine::ArrowDirection::Left);
    a.anchorPosMin = kAnchorPosMin;
    return object->AddComponent<CrosshairController>(a);
}

}  // namespace Tindrel
