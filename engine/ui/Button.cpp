#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) Release();
    ApplyState();
}

bool Button::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g) continue;
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

void Button::SetTargetGraphic(Graphic* g) { target_ = g; }

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return sceneObject().GetComponent<Graphic>();
}

void Button::ApplyState() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->SetTint(!IsInteractable() ? tints_.disabled : pressed_ ? tints_.pressed : tints_.normal);
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressedScale_ != 1.f) transform().SetLocalScale(restScale_);
}

void Button::OnEnable() { ApplyState(); }

void Button::OnDisable() { Release(); }

// Canvas groups above may change at any time; the tint follows them.
void Button::Update() { ApplyState(); }

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (pressedScale_ != 1.f) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale_);
    }
    ApplyState();
}

void Button::OnPointerUp(const PointerEventData&) {
    Release();
    ApplyState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // A copy of each handler runs, so a handler may add or remove listeners.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const std::function<void()> handler = listeners_[i];
        handler();
    }
}

}  // namespace engine
