#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// A scroll view: its content (a child of the viewport) is dragged or wheeled along the enabled axes
// and kept within the viewport's edges; after a fling it glides on and slows down. Give the viewport
// a RectMask so the content is clipped to it.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c);
    // The viewport; the scroll view's own rectangle when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    // Units moved per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Fraction of the speed kept after one second of gliding.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }

    // 0..1 on each axis: x 0 shows the left edge of the content, y 1 its top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    Vector2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void OnDisable() override;
    void LateUpdate() override;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    bool WantsScroll() const override { return true; }
    void OnScroll(const PointerEventData& e) override;

private:
    // The content's rectangle in the viewport's units, and the viewport's own.
    bool Bounds(Rect* content, Rect* view) const;
    // Moves the content by delta along the enabled axes, then back inside the edges; returns the
    // part of the move that the edges took away.
    Vector2 MoveContent(Vector2 delta);
    Vector2 axisMask() const { return Vector2(horizontal_ ? 1.f : 0.f, vertical_ ? 1.f : 0.f); }

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    float scrollSensitivity_ = 60.f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    bool dragging_ = false;
    Vector2 pointerStart_{0};
    Vector2 contentStart_{0};
    Vector2 velocity_{0};
    Vector2 previous_{0};
};

}  // namespace engine
