#include "src/combat/CrosshairController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tindrel {

using engine::Vector2;
using engine::Vector3;

CrosshairController::CrosshairController(const Authored& authored)
    : canvasTrans(authored.canvasTrans),
      leftArrowTrans(authored.leftArrowTrans),
      rightArrowTrans(authored.rightArrowTrans),
      anchorPosMin(authored.anchorPosMin) {}

void CrosshairController::OnSetup(float zPos) {
    if (canvasTrans) {
        const Vector3 p = canvasTrans->transform().localPosition();
        originalXPos = p.x;
        originalYPos = p.y;
    }
    originalZPos = zPos;
    OnReset();
}

void CrosshairController::OnUpdateTarget(float targetZ) {
    if (canvasTrans) canvasTrans->transform().SetLocalPosition(Vector3(originalXPos, originalYPos, targetZ));
}

void CrosshairController::OnReset() {
    OnUpdateTarget(originalZPos);
    PlaceArrows(anchorPosMin);
}

void CrosshairController::SetAccuracy(float accuracy) { PlaceArrows(std::max(accuracy, 1.f) * anchorPosMin); }

void CrosshairController::PlaceArrows(float distance) {
    if (leftArrowTrans) leftArrowTrans->SetAnchoredPosition(Vector2(-distance, 0.f));
    if (rightArrowTrans) rightArrowTrans->SetAnchoredPosition(Vector2(distance, 0.f));
}

float CrosshairController::ArrowDistance() const {
    return rightArrowTrans ? rightArrowTrans->anchoredPosition().x : 0.f;
}

float CrosshairController::CanvasZ() const {
    return canvasTrans ? canvasTrans->transform().localPosition().z : 0.f;
}

}  // namespace Tindrel
