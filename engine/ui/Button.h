#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A clickable widget. Its target graphic is tinted to show the state (normal, pressed, disabled)
// and, if a pressed scale is set, it shrinks a little while held. A click runs the handlers in the
// order they were added; a button that is not interactable (itself or through a canvas group above
// it) still takes the press, so nothing under it reacts, but does nothing with it.
class Button : public Behaviour, public PointerHandler {
public:
    struct Tints {
        Color normal = Color::White();
        Color pressed = Color(0.78f, 0.78f, 0.78f, 1.f);
        Color disabled = Color(0.7f, 0.7f, 0.7f, 0.5f);
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself, enabled and active, and every canvas group above lets it be.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // The graphic that shows the state; the graphic on the button's own object when not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const Tints& tints() const { return tints_; }
    void SetTints(const Tints& t) { tints_ = t; }
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float s) { pressedScale_ = s; }

    void AddListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ApplyState();
    void Release();

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    Tints tints_;
    float pressedScale_ = 1.f;
    Vector3 restScale_{1};
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
