#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class Graphic;
class PointerHandler;
class SceneObject;

// Routes pointers to the UI (frame step 2; add it to the engine after the InputSystem). Each new
// press is hit-tested against the screen-space canvases, topmost first; the handler above the hit
// graphic takes the press and gets that pointer's drag and release, so two fingers can hold two
// widgets at once. Works headless: layout and hits need no window.
class EventSystem : public EngineSystem {
public:
    static constexpr float kDragThreshold = 10.f;  // pixels

    EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem() override;

    // The live event system, or null.
    static EventSystem* current() { return current_; }

    void BeginFrame() override;

    // The topmost graphic under a screen point that takes pointers, or null.
    Graphic* Raycast(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
    // Whether the pointer's press was taken by the UI.
    bool IsPointerCaptured(int pointerId) const;
    // The component that took the pointer's press, or null.
    Component* pressTarget(int pointerId) const;

    // Keyboard focus; the previous holder gets OnDeselect.
    void SetSelected(Component* handler);
    Component* selected() const { return selected_.get(); }

private:
    struct Press {
        int pointerId = 0;
        Ref<Component> press;  // took the press
        Ref<Component> drag;   // follows the drag (maybe the same)
        Vector2 pressPosition{0};
        bool dragging = false;
        bool clickable = true;
        bool seen = false;
    };

    void PointerBegan(int id, Vector2 position);
    void PointerMoved(Press& p, Vector2 position, Vector2 delta);
    void PointerEnded(Press& p, Vector2 position, Vector2 delta, bool released);
    void Scroll(float steps);
    Press* FindPress(int id);
    // The handler on the hit object or above it (up to its canvas) that accepts, or null.
    template <class Accepts>
    static Component* FindHandler(const SceneObject* from, Accepts accepts);

    static inline EventSystem* current_ = nullptr;

    std::vector<Press> presses_;
    Ref<Component> selected_;
    Vector2 lastPosition_{-1};
};

}  // namespace engine
