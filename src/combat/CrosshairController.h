#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Tindrel {

// The crosshair: a small canvas in the turret's space that slides along the turret to sit in front
// of the target, with two arrows whose distance from the centre shows the current spread.
class CrosshairController : public engine::Behaviour {
public:
    struct Authored {
        engine::RectTransform* canvasTrans = nullptr;
        engine::RectTransform* leftArrowTrans = nullptr;
        engine::RectTransform* rightArrowTrans = nullptr;
        // The arrows' distance from the centre at the smallest spread, in canvas units.
        float anchorPosMin = 50.f;
    };

    explicit CrosshairController(const Authored& authored);

    // Rest at `zPos` along the turret (the range), arrows closed in.
    void OnSetup(float zPos);
    void OnUpdateTarget(float targetZ);
    void OnReset();
    // Arrows at `accuracy` times their closest distance; never closer than that.
    void SetAccuracy(float accuracy);

    float AnchorPosMin() const { return authored_.anchorPosMin; }
    // Where the arrows and the canvas are now, for the HUD's tests and the pilot.
    float ArrowDistance() const;
    float CanvasZ() const;

private:
    void PlaceArrows(float distance);

    const Authored authored_{};
    float originalXPos = 0.f;
    float originalYPos = 0.f;
    float originalZPos = 0.f;
};

}  // namespace Tindrel
