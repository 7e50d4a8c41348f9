#include "engine/render/CoveringStrip.h"

#include <algorithm>

namespace engine {

CoveringStrip::~CoveringStrip() { active_.Remove(this); }

void CoveringStrip::OnActivityChanged(bool active) { active_.Set(this, active); }

CoveringStrip::Rows CoveringStrip::Covered(int screenWidth, int screenHeight) {
    Rows rows;
    for (const CoveringStrip* strip : active_.items()) {
        if (strip->widthPixels_ < screenWidth || strip->heightPixels_ <= 0) continue;
        int& edge = strip->top_ ? rows.top : rows.bottom;
        edge = std::max(edge, strip->heightPixels_);
    }
    // A screen wholly covered still gets its scene drawn: nothing is gained by the special case.
    if (rows.bottom + rows.top >= screenHeight) rows = Rows();
    return rows;
}

}  // namespace engine
