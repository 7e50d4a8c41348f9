#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas;

// Placement of a UI element inside its parent's rectangle: anchors (normalised points of the parent
// rectangle), pivot (normalised point of its own rectangle), the pivot's offset from the anchors and
// the size beyond the anchors' span. Rotation (about z) and scale are the object's Transform's; the
// Transform's position is not used for UI elements.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // Edges relative to the anchors: bottom-left and top-right.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_); }
    void SetOffsets(Vector2 min, Vector2 max);
    // Anchors and pivot at one normalised point of the parent, with a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot);
    void Place(Vector2 anchor, Vector2 position, Vector2 size) { Place(anchor, position, size, anchor); }
    // Fills the parent, inset by the given margins.
    void Stretch(Vector2 insetMin = Vector2(0), Vector2 insetMax = Vector2(0));

    // The placement inside a parent that was placed as given.
    UiPlacement PlaceIn(const UiPlacement& parent) const;
    // The current placement, computed up the chain of parents to the canvas.
    UiPlacement ComputePlacement() const;
    // Own rectangle relative to the pivot, in own units.
    Rect rect() const { return ComputePlacement().rect; }
    // The nearest canvas at or above this element.
    Canvas* canvas() const;

    // Screen helpers for elements of a screen-space canvas (pixels, origin bottom left).
    bool ScreenPointToLocal(Vector2 screen, Vector2* local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    Vector2 ScreenPoint(Vector2 normalized = Vector2(0.5f)) const;

    // The placement of whatever lies above obj: its canvas, its nearest rect, or the screen.
    static UiPlacement ParentPlacementOf(const SceneObject& obj);

private:
    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0};
    Vector2 sizeDelta_{100};
};

}  // namespace engine
