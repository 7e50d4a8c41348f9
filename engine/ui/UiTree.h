#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/UiNodeState.h"

namespace engine {

class Canvas;

// The walk over a canvas's tree shared by drawing and hit testing: placement, canvas groups and
// masks are applied the same way for both.
class UiTree {
public:
    static UiNodeState Root(const Canvas& canvas);
    // The state of a child node; false when it is not drawn (inactive, or the root of its own canvas).
    static bool Enter(const SceneObject& child, const UiNodeState& parent, UiNodeState* out);

    // Calls visit(object, state) parents first, children in order (drawing order).
    template <class Visit>
    static void ForEachInDrawOrder(const SceneObject& object, const UiNodeState& state, Visit& visit) {
        visit(object, state);
        UiNodeState child;
        for (size_t i = 0; i < object.childCount(); ++i)
            if (Enter(*object.GetChild(i), state, &child))
                ForEachInDrawOrder(*object.GetChild(i), child, visit);
    }

    // Visits nodes topmost first (children last to first, then the node) until visit returns true.
    template <class Visit>
    static bool FindTopmost(const SceneObject& object, const UiNodeState& state, Visit& visit) {
        UiNodeState child;
        for (size_t i = object.childCount(); i-- > 0;)
            if (Enter(*object.GetChild(i), state, &child) && FindTopmost(*object.GetChild(i), child, visit))
                return true;
        return visit(object, state);
    }

private:
    static void Apply(const SceneObject& object, UiNodeState* state, bool root);
};

}  // namespace engine
