#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tindrel {

class CrosshairController;

// The crosshair canvas on the turret: a world-space canvas lying flat at the barrel's height, with
// a centre ring and two arrows pointing at it from the sides, each light on a dark rim so it reads on
// any ground.
class CrosshairTemplate {
public:
    // Canvas units per world unit: the arrows rest a metre either side of the centre, wide enough to
    // read from the camera's height and close to where the spread sends the shots.
    static constexpr float kUnitsPerMetre = 50.f;
    static constexpr float kAnchorPosMin = 50.f;

    CrosshairTemplate() = delete;

    // Adds the crosshair under the turret; `height` is the canvas's local height on it.
    static CrosshairController* AddTo(engine::SceneObject& turret, float height);
};

}  // namespace Tindrel
