#include "src/combat/CrosshairController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tindrel {

using engine::Vector2;
using engine::Vector3;

CrosshairController::CrosshairController(const Authored& authored) : authored_(authored) {}

void CrosshairController::OnSetup(float zPos) {
    if (authored_.canvasTrans) {
        const Vector3 p = authored_.canvasTrans->transform().localPosition();
        originalXPos = p.x;
        originalYPos = p.y;
    }
    originalZPos = zPos;
    OnReset();
}

void CrosshairController::OnUpdateTarget(float targetZ) {
    if (authored_.canvasTrans)
        authored_.canvasTrans->transform().SetLocalPosition(Vector3(originalXPos, originalYPos, targetZ));
}

void CrosshairController::OnReset() {
    OnUpdateTarget(originalZPos);
    PlaceArrows(authored_.anchorPosMin);
}

void CrosshairController::SetAccuracy(float accuracy) {
    PlaceArrows(std::max(accuracy, 1.f) * authored_.anchorPosMin);
}

void CrosshairController::PlaceArrows(float distance) {
    if (authored_.leftArrowTrans) authored_.leftArrowTrans->SetAnchoredPosition(Vector2(-distance, 0.f));
    if (authored_.rightArrowTrans) authored_.rightArrowTrans->SetAnchoredPosition(Vector2(distance, 0.f));
}

float CrosshairController::ArrowDistance() const {
    return authored_.rightArrowTrans ? authored_.rightArrowTrans->anchoredPosition().x : 0.f;
}

float CrosshairController::CanvasZ() const {
    return authored_.canvasTrans ? authored_.canvasTrans->transform().localPosition().z : 0.f;
}

}  // namespace Tindrel
