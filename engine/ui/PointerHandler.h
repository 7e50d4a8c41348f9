#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by UI components that take pointers (buttons, joysticks, scroll views, input fields).
// The event system sends a pointer's down, drag and up to the handler that took its press, so
// several pointers can each hold their own widget. Only enabled, active components are asked.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the handler it was pressed on, without a drag taken by another handler.
    virtual void OnPointerClick(const PointerEventData&) {}

    // Handlers that follow drags. A drag starts once the pointer has moved past the threshold,
    // or at its first move when the handler does not use the threshold (joysticks).
    virtual bool WantsDrag() const { return false; }
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // The mouse wheel over the handler.
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(const PointerEventData&) {}

    // Keyboard focus (input fields): given by EventSystem::SetSelected, taken by a press elsewhere.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace engine
