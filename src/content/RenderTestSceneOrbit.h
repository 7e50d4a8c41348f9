#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace Tindrel {

// Circles its object around a centre at a steady speed (the render test's trail carrier).
class RenderTestSceneOrbit : public engine::Behaviour {
public:
    RenderTestSceneOrbit(engine::Vector3 center, float radius, float degreesPerSecond)
        : center_(center), radius_(radius), speed_(degreesPerSecond) {}
    void Update() override;

private:
    engine::Vector3 center_;
    float radius_;
    float speed_;
    float angle_ = 0;
};

}  // namespace Tindrel
