#include "src/combat/CameraRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tindrel {

void CameraRotator::Update() {
    transform().SetEulerAngles(transform().eulerAngles() +
                               engine::Vector3(0.f, kDegreesPerSecond, 0.f) * engine::Time::deltaTime());
}

}  // namespace Tindrel
