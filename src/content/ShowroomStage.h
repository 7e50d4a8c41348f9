#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/model/PlatformType.h"

namespace engine {
class Camera;
class Scene;
class Transform;
}  // namespace engine

namespace Tindrel {

// The stage of the scenes where a tank stands and shows itself (the home screen, the character
// showroom): the theme's light, a camera on the tank and the endless floor under it.
class ShowroomStage {
public:
    // Floor segments, front first, from z = kFrontZ back 10 units each.
    static constexpr int kSegments = 10;
    static constexpr float kFrontZ = 50.f;

    ShowroomStage() = delete;

    // Lights the scene as the theme's runs are lit and adds the floor row "Platform" with its
    // segments "Floor0".. (three slabs of the theme's ground side by side), front first; answers the row (the
    // managers' platformTrans, scrolled with ScrollingFloor).
    static engine::Transform* AddFloor(engine::Scene& scene, PlatformType theme);
    // The scene's "Main Camera" at a position, looking at a point, over the theme's sky; on a screen
    // narrower than minimumAspect it sees as far to the sides as at that aspect (0: never widens).
    static engine::Camera* AddCamera(engine::Scene& scene, PlatformType theme, engine::Vector3 position,
                                     engine::Vector3 target, float fieldOfView, float minimumAspect = 0.f);
};

}  // namespace Tindrel
