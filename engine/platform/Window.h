#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace engine {

// An SDL2 window with an OpenGL 3.3 core context, current on the calling thread. It keeps
// engine::Screen at its drawable size. One window at a time.
class Window {
public:
    struct Settings {
        std::string title;
        int width = 1280;
        int height = 720;
        // SDL's offscreen video driver (EGL on Mesa's software renderer): renders with no display.
        bool offscreen = false;
        bool fullscreen = false;
    };
    // Where a window on a display opens: at `restore` when that still fits one of the displays (the
    // last launch's place), else, with fitToDisplay, at WindowPlacement::Fit of the first display,
    // else at the settings' size in the middle. Offscreen windows take the settings' size.
    struct Opening {
        std::optional<WindowPlacement> restore;
        bool fitToDisplay = false;
    };

    // Null when no window can be made; error then says why and what to run instead.
    static std::unique_ptr<Window> Create(const Settings& settings, std::string& error);
    static std::unique_ptr<Window> Create(const Settings& settings, std::string& error,
                                          const Opening& opening);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void SwapBuffers();
    // Desktop-sized borderless fullscreen, so switching is quick and keeps the desktop's mode.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Waits for the display's refresh on swap; asked for off while a target frame rate is set.
    void SetVsync(bool on);
    bool vsync() const { return vsync_; }
    // Reads the drawable size into engine::Screen (after a resize).
    void RefreshScreenSize();

    bool offscreen() const { return offscreen_; }
    uint32_t id() const { return id_; }
    SDL_Window* sdlWindow() const { return window_; }
    // Window size in screen coordinates (mouse events) and in pixels (drawing), which differ on
    // high-density displays.
    void GetSizes(int& windowW, int& windowH, int& pixelW, int& pixelH) const;
    // Where the window is now, in screen coordinates (its place when not fullscreen).
    WindowPlacement Placement() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    uint32_t id_ = 0;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
