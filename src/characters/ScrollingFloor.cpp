#include "src/characters/ScrollingFloor.h"

#include "engine/core/Transform.h"

namespace Tindrel {

void ScrollingFloor::Scroll(engine::Transform& platformTrans, float deltaTime) {
    platformTrans.Translate(engine::Vector3(0.f, 0.f, -deltaTime * kSpeed));
    const size_t count = platformTrans.childCount();
    if (count == 0) return;
    engine::Transform* last = platformTrans.GetChild(count - 1);
    if (last->position().z > kRearLimit) return;
    const engine::Transform* first = platformTrans.GetChild(0);
    last->SetLocalPosition(first->localPosition() + engine::Vector3(0.f, 0.f, kSegmentLength));
    last->SetAsFirstSibling();
}

}  // namespace Tindrel
