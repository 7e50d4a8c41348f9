#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Rotation about z of a transform's local rotation, as cosine and sine.
Vector2 ZRotation(const Quaternion& q) {
    if (q.x == 0.f && q.y == 0.f && q.z == 0.f) return Vector2(1, 0);
    const Vector3 x = q * Vector3(1, 0, 0);
    const float len = std::hypot(x.x, x.y);
    return len > 0 ? Vector2(x.x / len, x.y / len) : Vector2(1, 0);
}

}  // namespace

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta_ = max - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin_ = Vector2(0);
    anchorMax_ = Vector2(1);
    SetOffsets(insetMin, -insetMax);
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
    const Vector2 aMin = parent.rect.PointAt(anchorMin_);
    const Vector2 aMax = parent.rect.PointAt(anchorMax_);
    const Vector2 size = aMax - aMin + sizeDelta_;
    const Vector2 pivotPos = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;

    UiPlacement p;
    p.rect = Rect(-pivot_ * size, (Vector2(1) - pivot_) * size);
    const Vector3& s = transform().localScale();
    const Vector2 cs = ZRotation(transform().localRotation());
    // Translate * Rotate * Scale, column-major.
    glm::mat3 local(1.f);
    local[0] = glm::vec3(cs.x * s.x, cs.y * s.x, 0);
    local[1] = glm::vec3(-cs.y * s.y, cs.x * s.y, 0);
    local[2] = glm::vec3(pivotPos, 1);
    p.matrix = parent.matrix * local;
    return p;
}

UiPlacement RectTransform::ParentPlacementOf(const SceneObject& obj) {
    for (const SceneObject* o = obj.parent(); o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) return c->RootPlacement();
        if (const RectTransform* r = o->GetComponent<RectTransform>()) return r->ComputePlacement();
    }
    UiPlacement screen;
    screen.rect = Rect(Vector2(0), Vector2(float(Screen::width()), float(Screen::height())));
    return screen;
}

UiPlacement RectTransform::ComputePlacement() const {
    if (const Canvas* c = sceneObject().GetComponent<Canvas>()) return c->RootPlacement();
    return PlaceIn(ParentPlacementOf(sceneObject()));
}

Canvas* RectTransform::canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2* local) const {
    const Canvas* c = canvas();
    if (!c || c->renderMode() != CanvasRenderMode::ScreenSpace) return false;
    return ComputePlacement().FromRoot(screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, &local) && ComputePlacement().rect.Contains(local);
}

Vector2 RectTransform::ScreenPoint(Vector2 normalized) const {
    const UiPlacement p = ComputePlacement();
    return p.ToRoot(p.rect.PointAt(normalized));
}

}  // namespace engine
