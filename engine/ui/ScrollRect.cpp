#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The move that brings a content span back inside a view span. A content shorter than the view
// keeps its start edge (left, or top when startAtMax) on the view's.
float Overshoot(float cMin, float cMax, float vMin, float vMax, bool startAtMax) {
    if (cMax - cMin <= vMax - vMin) return startAtMax ? vMax - cMax : vMin - cMin;
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.f;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) { content_ = c; }
void ScrollRect::SetViewport(RectTransform* v) { viewport_ = v; }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return sceneObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect* content, Rect* view) const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    UiPlacement viewLocal;
    viewLocal.rect = v->rect();
    *view = viewLocal.rect;
    *content = c->PlaceIn(viewLocal).RootBounds();
    return true;
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content_.get();
    if (!c) return Vector2(0);
    c->SetAnchoredPosition(c->anchoredPosition() + delta * axisMask());
    Rect content, view;
    if (!Bounds(&content, &view)) return Vector2(0);
    const Vector2 fix(
        horizontal_ ? Overshoot(content.min.x, content.max.x, view.min.x, view.max.x, false) : 0.f,
        vertical_ ? Overshoot(content.min.y, content.max.y, view.min.y, view.max.y, true) : 0.f);
    c->SetAnchoredPosition(c->anchoredPosition() + fix);
    return fix;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect content, view;
    if (!Bounds(&content, &view)) return Vector2(0);
    const Vector2 room = content.size() - view.size();
    return Vector2(room.x > 0 ? (view.min.x - content.min.x) / room.x : 0.f,
                   room.y > 0 ? (view.min.y - content.min.y) / room.y : 1.f);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect content, view;
    if (!Bounds(&content, &view)) return;
    const Vector2 room = glm::max(content.size() - view.size(), Vector2(0));
    const Vector2 targetMin = view.min - p * room;
    MoveContent(targetMin - content.min);
    velocity_ = Vector2(0);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* v = viewport();
    // From where the press began, so the content follows the finger exactly once the drag starts.
    if (!v || !content_ || !v->ScreenPointToLocal(e.pressPosition, &pointerStart_)) return;
    dragging_ = true;
    contentStart_ = content_->anchoredPosition();
    previous_ = contentStart_;
    velocity_ = Vector2(0);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = viewport();
    Vector2 local;
    if (!dragging_ || !v || !content_ || !v->ScreenPointToLocal(e.position, &local)) return;
    const Vector2 target = contentStart_ + (local - pointerStart_) * axisMask();
    MoveContent(target - content_->anchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Away from the user shows what lies above (or, for a sideways list, to the left).
    const Vector2 delta = vertical_ ? Vector2(0, -e.scrollDelta) : Vector2(e.scrollDelta, 0);
    MoveContent(delta * scrollSensitivity_);
    velocity_ = Vector2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    const float dt = Time::deltaTime();
    if (!c || dt <= 0) return;
    if (dragging_) {
        // A smoothed speed, so the fling at release is what the finger last did.
        const Vector2 speed = (c->anchoredPosition() - previous_) / dt;
        velocity_ += (speed - velocity_) * std::fmin(1.f, dt * 10.f);
    } else if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) {
        velocity_ *= std::pow(decelerationRate_, dt);
        const Vector2 fix = MoveContent(velocity_ * dt);
        // An edge stops the glide along its axis.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
        if (glm::length(velocity_) < 1.f) velocity_ = Vector2(0);
    } else {
        velocity_ = Vector2(0);
    }
    previous_ = c->anchoredPosition();
}

}  // namespace engine
