#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class UiMesh;

// Something drawn in a UI tree: a colour, a tint that widgets use to show their state (a pressed
// button), and whether pointers hit it.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The colour that reaches the screen: colour times tint, alpha times the groups' alpha.
    Color DrawnColor(float groupAlpha) const {
        Color c = color_ * tint_;
        c.a *= groupAlpha;
        return c;
    }

    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) const = 0;
    // Whether a point in local units (relative to the pivot) hits this graphic.
    virtual bool HitTest(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
