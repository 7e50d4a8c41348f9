#pragma once

namespace engine::ads {

// Where a banner sits on the screen.
enum class AdPosition { Bottom, Top };

// A banner's size in pixels.
struct AdSize {
    // The width that stands for the whole screen width, whatever it is.
    static constexpr int kFullWidth = -1;

    int width = 320;
    int height = 50;

    // The adaptive size anchored to an edge, for the current orientation: the given width (or the
    // screen's, for kFullWidth) and a height that suits it, about a fifteenth of the shorter side,
    // 50 to 90 pixels.
    static AdSize CurrentOrientationAnchoredAdaptive(int width);
};

}  // namespace engine::ads
