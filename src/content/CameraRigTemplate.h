#pragma once

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/combat/CameraController.h"

namespace Tindrel {

// The in-game camera rig "CameraRig" with its child "Main Camera", which looks down at the track
// from behind and above. Place the rig at the tank's start plus kOffsetFromTank: the rig keeps
// the offset it finds on its first frame.
class CameraRigTemplate {
public:
    static constexpr engine::Vector3 kOffsetFromTank{0.f, 14.f, -12.f};
    static constexpr float kPitchDegrees = 45.f;
    static constexpr float kFieldOfView = 50.f;
    static constexpr float kMinimumAspect = 1.f;
    static constexpr float kFarClip = 160.f;

    CameraRigTemplate() = delete;

    static engine::Template<CameraController> Make();
};

}  // namespace Tindrel
