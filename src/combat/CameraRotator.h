#pragma once

#include "engine/core/Behaviour.h"

namespace Tindrel {

// Spins its object slowly about the vertical axis (a backdrop that turns by itself).
class CameraRotator : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = -10.f;

    void Update() override;
};

}  // namespace Tindrel
