#include "engine/platform/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReplayTap.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/Screen.h"

// LeakSanitizer's default suppressions for a sanitizer build: D-Bus, which SDL's X11 driver starts for
// the screensaver and input methods, keeps an allocation for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

#ifdef __EMSCRIPTEN__
// The browser shows a frame, and delivers input, only once the page's code has handed control back:
// the caller's loop pauses here (Asyncify keeps its stack) until the next animation frame.
EM_JS(void, tindrel_wait_for_animation_frame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });
#endif

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

std::string NoDisplayMessage(const std::string& detail) {
    return "cannot open a window: " + detail +
           ". Run with --headless to play without rendering, or --offscreen to render without a display "
           "(or start the game under xvfb-run).";
}

// The GL driver's libraries (Mesa's EGL and GLX front ends, the DRI driver, the dispatch layers) stay
// loaded until the process ends: unloading them leaks their caches, and a later window reloads them.
void PinGlDriver() {
#ifdef __EMSCRIPTEN__
    // The browser's WebGL is no library of ours.
#else
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "EGL") || std::strstr(name, "GLX") ||
                         std::strstr(name, "glapi") || std::strstr(name, "GLdispatch"))) {
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Drivers that open nothing a player can see: SDL falls back to them when there is no display.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Where the window opens: the remembered place, the display-fitted one, or the asked size centred.
WindowPlacement OpeningPlace(const Window::Settings& settings, const Window::Opening& opening,
                             bool& centred) {
    WindowPlacement asked{0, 0, settings.width, settings.height};
    centred = true;
    if (settings.offscreen) return asked;
    std::vector<WindowPlacement> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    if (opening.restore && WindowPlacement::Fits(*opening.restore, displays)) {
        centred = false;
        return *opening.restore;
    }
    if (opening.fitToDisplay && !displays.empty()) {
        centred = false;
        return WindowPlacement::Fit(displays.front());
    }
    return asked;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Settings& settings, std::string& error) {
    return Create(settings, error, Opening());
}

std::unique_ptr<Window> Window::Create(const Settings& settings, std::string& error, const Opening& opening) {
    GlDriverPreload::Finish();
#ifdef __EMSCRIPTEN__
    // The page's canvas is the one display, offscreen runs (fixed frame time) included.
    const bool hasDisplay = true;
    if (false) {
#else
    const bool hasDisplay = HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
    if (settings.offscreen) {
#endif
        // Overrides SDL_VIDEODRIVER from the environment as well: offscreen means offscreen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!hasDisplay && !HasEnv("SDL_VIDEODRIVER")) {
        // Say so before SDL probes every driver (and prints its own complaints).
        error = NoDisplayMessage("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = settings.offscreen
                    ? std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError()
                    : NoDisplayMessage(std::string("no video driver works (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Controllers are optional: a machine without joystick support still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_Log("%s: no game controller support: %s", Log::Prefix(), SDL_GetError());

    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = settings.offscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings.offscreen && IsInvisibleDriver(driver)) {  // never in the browser
        error = NoDisplayMessage(
            hasDisplay ? std::string("the video driver is \"") + driver + "\", which shows nothing"
                       : std::string("no display (DISPLAY and WAYLAND_DISPLAY are unset)"));
        return nullptr;  // the destructor quits the subsystems again
    }

#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0; a desktop 3.3 request fails there.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifndef __EMSCRIPTEN__
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
#endif
    bool centred = true;
    const WindowPlacement place = OpeningPlace(settings, opening, centred);
    w->window_ =
        SDL_CreateWindow(settings.title.c_str(), centred ? SDL_WINDOWPOS_CENTERED : place.x,
                         centred ? SDL_WINDOWPOS_CENTERED : place.y, place.width, place.height, flags);
    if (!w->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    PinGlDriver();
    w->id_ = SDL_GetWindowID(w->window_);
    w->SetVsync(!settings.offscreen);
    if (settings.fullscreen) w->SetFullscreen(true);
    w->RefreshScreenSize();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(kSubsystems);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // The last one out shuts SDL down, which also frees what it set up behind the subsystems (D-Bus).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
    tindrel_wait_for_animation_frame();
#endif
}

void Window::SetFullscreen(bool on) {
    if (offscreen_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        SDL_Log("%s: cannot switch fullscreen: %s", Log::Prefix(), SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshScreenSize();
}

void Window::SetVsync(bool on) {
    // Offscreen there is no display to wait for.
    if (offscreen_) on = false;
    if (on) {
        // Adaptive sync first (tears rather than stalls when late), then plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    vsync_ = on;
}

void Window::GetSizes(int& windowW, int& windowH, int& pixelW, int& pixelH) const {
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &pixelW, &pixelH);
}

WindowPlacement Window::Placement() const {
    WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

void Window::RefreshScreenSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    GetSizes(ww, wh, pw, ph);
    if (pw <= 0 || ph <= 0) return;
    // A replay keeps the size it was recorded at, whatever this window's.
    if (ReplayTap* tap = ReplayTap::Current(); tap && !tap->DeviceScreen(pw, ph)) return;
    Screen::SetSize(pw, ph);
}

}  // namespace engine
