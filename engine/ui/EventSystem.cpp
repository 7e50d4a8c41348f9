#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

PointerHandler* HandlerOf(const Ref<Component>& c) {
    return c ? dynamic_cast<PointerHandler*>(c.get()) : nullptr;
}

PointerEventData MakeData(int id, Vector2 position, Vector2 delta, Vector2 pressPosition) {
    PointerEventData d;
    d.pointerId = id;
    d.position = position;
    d.delta = delta;
    d.pressPosition = pressPosition;
    return d;
}

}  // namespace

EventSystem::EventSystem() {
    current_ = this;
    presses_.reserve(16);
}

EventSystem::~EventSystem() {
    if (current_ == this) current_ = nullptr;
}

template <class Accepts>
Component* EventSystem::FindHandler(const SceneObject* from, Accepts accepts) {
    for (const SceneObject* o = from; o; o = o->parent()) {
        bool canvasRoot = false;
        for (const auto& c : o->components()) {
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && accepts(*h))
                return c.get();
            if (dynamic_cast<const Canvas*>(c.get())) canvasRoot = true;
        }
        if (canvasRoot) break;
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    const std::vector<Canvas*>& canvases = Canvas::InDrawOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas* canvas = canvases[i];
        if (canvas->renderMode() != CanvasRenderMode::ScreenSpace) continue;
        Graphic* hit = nullptr;
        auto visit = [&](const SceneObject& object, const UiNodeState& state) {
            if (!state.blocksRaycasts || (state.clipped && !state.clip.Contains(screen))) return false;
            const auto& components = object.components();
            for (size_t k = components.size(); k-- > 0;) {
                auto* g = dynamic_cast<Graphic*>(components[k].get());
                if (!g || !g->enabled() || !g->raycastTarget()) continue;
                Vector2 local;
                if (state.placement.FromRoot(screen, &local) && g->HitTest(local, state.placement.rect)) {
                    hit = g;
                    return true;
                }
            }
            return false;
        };
        if (UiTree::FindTopmost(canvas->sceneObject(), UiTree::Root(*canvas), visit)) return hit;
    }
    return nullptr;
}

EventSystem::Press* EventSystem::FindPress(int id) {
    for (Press& p : presses_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

bool EventSystem::IsPointerCaptured(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointerId == pointerId; });
}

Component* EventSystem::pressTarget(int pointerId) const {
    for (const Press& p : presses_)
        if (p.pointerId == pointerId) return p.press.get();
    return nullptr;
}

void EventSystem::SetSelected(Component* handler) {
    if (selected_.get() == handler) return;
    Ref<Component> old = selected_;
    selected_ = handler;
    if (PointerHandler* h = HandlerOf(old)) h->OnDeselect();
    if (PointerHandler* h = HandlerOf(selected_)) h->OnSelect();
}

void EventSystem::BeginFrame() {
    for (Press& p : presses_) p.seen = false;
    for (const Pointer& ptr : Input::pointers()) {
        lastPosition_ = ptr.position;
        Press* p = FindPress(ptr.id);
        switch (ptr.phase) {
            case PointerPhase::Began:
                if (p) PointerEnded(*p, ptr.position, Vector2(0), false);  // its release was lost
                PointerBegan(ptr.id, ptr.position);
                break;
            case PointerPhase::Moved:
                if (p) {
                    p->seen = true;
                    PointerMoved(*p, ptr.position, ptr.delta);
                }
                break;
            case PointerPhase::Stationary:
                if (p) p->seen = true;
                break;
            case PointerPhase::Ended:
                if (p) PointerEnded(*p, ptr.position, ptr.delta, true);
                break;
        }
    }
    // Pointers that ended, and pointers that vanished without a release (input was reset): cancelled.
    for (Press& p : presses_)
        if (!p.seen && Input::FindPointer(p.pointerId) == nullptr)
            PointerEnded(p, p.pressPosition, Vector2(0), false);
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [](const Press& p) { return !p.seen; }),
                   presses_.end());

    if (Input::mouseWheel() != 0.f) Scroll(Input::mouseWheel());
}

void EventSystem::PointerBegan(int id, Vector2 position) {
    Press p;
    p.pointerId = id;
    p.pressPosition = position;
    p.seen = true;
    Graphic* hit = Raycast(position);
    if (hit) {
        p.press = FindHandler(&hit->sceneObject(), [](PointerHandler&) { return true; });
        p.drag = FindHandler(&hit->sceneObject(), [](PointerHandler& h) { return h.WantsDrag(); });
    }
    // A press anywhere else takes the keyboard focus away.
    if (selected_ && selected_.get() != p.press.get()) SetSelected(nullptr);
    const Ref<Component> press = p.press;
    if (hit) presses_.push_back(p);
    if (PointerHandler* h = HandlerOf(press)) h->OnPointerDown(MakeData(id, position, Vector2(0), position));
}

void EventSystem::PointerMoved(Press& p, Vector2 position, Vector2 delta) {
    const PointerEventData data = MakeData(p.pointerId, position, delta, p.pressPosition);
    PointerHandler* drag = HandlerOf(p.drag);
    if (!p.dragging && drag) {
        const bool start =
            !drag->UseDragThreshold() || glm::length(position - p.pressPosition) >= kDragThreshold;
        if (start) {
            p.dragging = true;
            // A drag taken by another handler (a list under a button) cancels the press.
            if (p.drag.get() != p.press.get()) {
                p.clickable = false;
                const Ref<Component> press = p.press;
                p.press = nullptr;
                if (PointerHandler* h = HandlerOf(press)) h->OnPointerUp(data);
            }
            if (PointerHandler* d = HandlerOf(p.drag)) d->OnBeginDrag(data);
        }
    }
    if (p.dragging)
        if (PointerHandler* d = HandlerOf(p.drag)) d->OnDrag(data);
}

void EventSystem::PointerEnded(Press& p, Vector2 position, Vector2 delta, bool released) {
    const PointerEventData data = MakeData(p.pointerId, position, delta, p.pressPosition);
    // The entry is finished before the handlers run, so nothing they do reaches it again.
    p.seen = false;
    const Ref<Component> press = p.press;
    const Ref<Component> drag = p.drag;
    const bool dragging = p.dragging;
    const bool clickable = p.clickable && released;
    if (dragging)
        if (PointerHandler* d = HandlerOf(drag)) d->OnEndDrag(data);
    if (PointerHandler* h = HandlerOf(press)) h->OnPointerUp(data);
    if (!clickable || !press) return;
    // A click needs the release over the same handler.
    Graphic* hit = Raycast(position);
    Component* again = hit ? FindHandler(&hit->sceneObject(), [](PointerHandler&) { return true; }) : nullptr;
    if (again == press.get())
        if (PointerHandler* h = HandlerOf(press)) h->OnPointerClick(data);
}

void EventSystem::Scroll(float steps) {
    // Under the mouse, wherever it last pressed (a list is wheeled by hovering it).
    Vector2 at = lastPosition_;
    if (!Input::MousePosition(&at) && at.x < 0)
        at = Vector2(float(Screen::width()), float(Screen::height())) * 0.5f;
    Graphic* hit = Raycast(at);
    if (!hit) return;
    Component* target = FindHandler(&hit->sceneObject(), [](PointerHandler& h) { return h.WantsScroll(); });
    if (PointerHandler* h = dynamic_cast<PointerHandler*>(target)) {
        PointerEventData data = MakeData(-1, at, Vector2(0), at);
        data.scrollDelta = steps;
        h->OnScroll(data);
    }
}

}  // namespace engine
