#include "src/content/RenderTestSceneOrbit.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Tindrel {

void RenderTestSceneOrbit::Update() {
    angle_ += speed_ * engine::Time::deltaTime();
    const float a = angle_ * engine::Mathf::Deg2Rad;
    transform().SetPosition(
        center_ + engine::Vector3(std::cos(a) * radius_, 0.4f * std::sin(a * 2.f), std::sin(a) * radius_));
}

}  // namespace Tindrel
