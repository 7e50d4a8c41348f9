#include "src/content/CrosshairTemplate.h"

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

const engine::Color kTint(1.f, 0.95f, 0.55f, 0.9f);

engine::RectTransform* AddArrow(engine::SceneObject& canvas, const char* name,
                                engine::ArrowDirection points) {
    engine::Image* arrow =
        engine::UiFactory::CreateImage(canvas, name, kTint, engine::SpriteFactory::Arrow(points));
    engine::RectTransform* rect = engine::UiFactory::RectOf(*arrow);
    rect->SetSizeDelta(Vector2(44.f, 56.f));
    return rect;
}

}  // namespace

CrosshairController* CrosshairTemplate::AddTo(engine::SceneObject& turret, float height) {
    engine::SceneObject* object = turret.CreateChild("Crosshair");
    object->AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace)
        ->SetWorldRect(Vector2(1000.f, 100.f));
    CrosshairController::Authored a;
    a.canvasTrans = engine::UiFactory::AddRect(*object);
    object->transform().SetLocalPosition(Vector3(0.f, height, 0.f));
    // Flat, facing up, so the camera above and behind sees it on the line of fire.
    object->transform().SetLocalRotation(engine::Mathf::Euler(90.f, 0.f, 0.f));
    object->transform().SetLocalScale(Vector3(1.f / kUnitsPerMetre));
    engine::Image* ring =
        engine::UiFactory::CreateImage(*object, "Centre", kTint, engine::SpriteFactory::Ring(0.25f));
    engine::UiFactory::RectOf(*ring)->SetSizeDelta(Vector2(36.f));
    // Each arrow points in toward the centre.
    a.leftArrowTrans = AddArrow(*object, "LeftArrow", engine::ArrowDirection::Right);
    a.rightArrowTrans = AddArrow(*object, "RightArrow", engine::ArrowDirection::Left);
    a.anchorPosMin = kAnchorPosMin;
    return object->AddComponent<CrosshairController>(a);
}

}  // namespace Tindrel
