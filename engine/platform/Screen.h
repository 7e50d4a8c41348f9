#pragma once

namespace engine {

// Size of the drawable area in pixels. The window updates it; headless it keeps a fixed size.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace engine
