#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"

namespace engine {

// Marks an opaque strip drawn over the bottom or top edge of the screen (a banner). While it is active
// and spans the screen's width, the scene is not drawn under it: on the software renderer every pixel
// of the scene costs, and these would all be painted over.
class CoveringStrip : public Component {
public:
    CoveringStrip(bool top, int widthPixels, int heightPixels)
        : top_(top), widthPixels_(widthPixels), heightPixels_(heightPixels) {}
    ~CoveringStrip() override;

    bool top() const { return top_; }
    int widthPixels() const { return widthPixels_; }
    int heightPixels() const { return heightPixels_; }

    // The rows at the bottom and top of a screen this wide that active strips hide.
    struct Rows {
        int bottom = 0;
        int top = 0;
    };
    static Rows Covered(int screenWidth, int screenHeight);

protected:
    void OnActivityChanged(bool active) override;

private:
    static inline ActiveList<CoveringStrip> active_;
    bool top_;
    int widthPixels_;
    int heightPixels_;
};

}  // namespace engine
