#include "engine/ads/AdSize.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace engine::ads {

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
    const int w = width == kFullWidth ? Screen::width() : width;
    const int h = std::clamp(std::min(Screen::width(), Screen::height()) / 15, 50, 90);
    return AdSize{w, h};
}

}  // namespace engine::ads
