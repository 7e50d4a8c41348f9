#pragma once

namespace Tindrel {

// The screens' common pictures painted before the screens are built: a windowed start calls it while
// the OpenGL driver loads, when the game has nothing else to do, so building the screens later finds
// them made. Each is made once and shared, so nothing the screens show changes.
class SpritesAhead {
public:
    SpritesAhead() = delete;

    // The UI's icons, circles and arrows and the HUD's pictures.
    static void Paint();
};

}  // namespace Tindrel
