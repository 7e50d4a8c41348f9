#include "engine/ui/LayoutAudit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Less than a pixel of contact is not an overlap a player sees.
constexpr float kSlack = 1.f;

// Whatever takes the pointer: buttons, fields, scroll views, joysticks.
bool IsControl(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const PointerHandler*>(c.get())) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.width() > kSlack && i.height() > kSlack;
}

bool Outside(const Rect& r, const Rect& screen) {
    return r.max.x <= screen.min.x + kSlack || r.min.x >= screen.max.x - kSlack ||
           r.max.y <= screen.min.y + kSlack || r.min.y >= screen.max.y - kSlack;
}

// A control wholly off the screen inside a panel that is wholly off it too is a panel slid away
// (a drawer waiting to open), not a control the player cannot reach.
bool ParkedAway(const SceneObject& control, const Rect& screen) {
    if (!Outside(control.GetComponent<RectTransform>()->ComputePlacement().RootBounds(), screen))
        return false;
    for (const SceneObject* o = control.parent(); o; o = o->parent()) {
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (rect && Outside(rect->ComputePlacement().RootBounds(), screen)) return true;
    }
    return false;
}

bool IsAncestor(const SceneObject* ancestor, const SceneObject* of) {
    for (const SceneObject* o = of->parent(); o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The nearest control at or above an object, so a button's own label does not count against it.
const SceneObject* OwningControl(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (IsControl(*o)) return o;
    return nullptr;
}

void Walk(const SceneObject& object, float alpha, Rect clip, std::vector<LayoutAudit::Element>& out) {
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>())
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    if (alpha <= 0.01f) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && object.GetComponent<RectMask>()) clip = clip.Intersect(rect->ComputePlacement().RootBounds());
    if (rect) {
        const bool control = IsControl(object);
        const Text* text = object.GetComponent<Text>();
        Rect bounds;
        bool counts = false;
        if (control) {
            bounds = rect->ComputePlacement().RootBounds();
            counts = true;
        } else if (text && !text->text().empty() && text->enabled() && text->color().a > 0.01f) {
            UiPlacement placement = rect->ComputePlacement();
            placement.rect = text->LinesBounds(placement.rect);
            bounds = placement.RootBounds();
            counts = true;
        }
        if (counts) {
            bounds = bounds.Intersect(clip);
            if (bounds.width() > kSlack && bounds.height() > kSlack)
                out.push_back(LayoutAudit::Element{&object, bounds, control});
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Walk(*object.GetChild(i), alpha, clip, out);
}

}  // namespace

std::vector<LayoutAudit::Element> LayoutAudit::Collect(const SceneObject& root) {
    std::vector<Element> elements;
    Walk(root, 1.f, Rect(Vector2(-1e30f), Vector2(1e30f)), elements);
    return elements;
}

std::vector<std::string> LayoutAudit::Check(const SceneObject& root, const Rect& screen) {
    std::vector<Element> elements = Collect(root);
    std::erase_if(elements,
                  [&screen](const Element& e) { return e.control && ParkedAway(*e.object, screen); });
    std::vector<std::string> problems;
    const Rect inside(screen.min - Vector2(kSlack), screen.max + Vector2(kSlack));
    for (const Element& e : elements) {
        if (e.control && (e.bounds.min.x < inside.min.x || e.bounds.min.y < inside.min.y ||
                          e.bounds.max.x > inside.max.x || e.bounds.max.y > inside.max.y))
            problems.push_back(e.object->name() + " leaves the screen");
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& a = elements[i];
            const Element& b = elements[j];
            if (!a.control && !b.control) {
                // Two texts: a text nested in another's object is laid out with it.
                if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            } else {
                // A control and its own parts (label, icon, nested texts) belong together.
                if (OwningControl(a.object) == OwningControl(b.object)) continue;
                if (a.control && IsAncestor(a.object, b.object)) continue;
                if (b.control && IsAncestor(b.object, a.object)) continue;
            }
            if (Overlap(a.bounds, b.bounds))
                problems.push_back(a.object->name() + " overlaps " + b.object->name());
        }
    }
    return problems;
}

}  // namespace engine
