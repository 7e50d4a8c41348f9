#include "engine/ui/UiTree.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiNodeState UiTree::Root(const Canvas& canvas) {
    UiNodeState s;
    s.placement = canvas.RootPlacement();
    Apply(canvas.sceneObject(), &s, true);
    return s;
}

bool UiTree::Enter(const SceneObject& child, const UiNodeState& parent, UiNodeState* out) {
    if (!child.activeSelf()) return false;
    *out = parent;
    for (const auto& c : child.components()) {
        // A nested canvas draws its own tree.
        if (dynamic_cast<const Canvas*>(c.get())) return false;
    }
    Apply(child, out, false);
    return true;
}

void UiTree::Apply(const SceneObject& object, UiNodeState* s, bool root) {
    bool masks = false;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (!root) {
            if (auto* rt = dynamic_cast<RectTransform*>(comp)) s->placement = rt->PlaceIn(s->placement);
        }
        if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            s->alpha = group->ignoreParentGroups() ? group->alpha() : s->alpha * group->alpha();
            s->blocksRaycasts = (group->ignoreParentGroups() || s->blocksRaycasts) && group->blocksRaycasts();
            s->interactable = (group->ignoreParentGroups() || s->interactable) && group->interactable();
        }
        if (dynamic_cast<RectMask*>(comp)) masks = true;
    }
    // The mask's rectangle is known only once its placement is.
    if (masks) {
        const Rect bounds = s->placement.RootBounds();
        s->clip = s->clipped ? s->clip.Intersect(bounds) : bounds;
        s->clipped = true;
    }
}

}  // namespace engine
