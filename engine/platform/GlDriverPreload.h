#pragma once

namespace engine {

// Most of a window's creation is loading the OpenGL driver: Mesa's, which brings LLVM for the software
// renderer, thousands of symbols to bind. Start() loads those libraries on a worker thread while the
// game opens its store and services; the window, made later, finds them loaded. Best effort: a library
// that is not where Mesa keeps it is left to SDL. Window::Create waits for the worker first.
class GlDriverPreload {
public:
    GlDriverPreload() = delete;

    // offscreen: the EGL driver SDL's offscreen video uses; else GLX's, for a window on X.
    static void Start(bool offscreen);
    // Waits until the worker is done; at once when none was started.
    static void Finish();
};

}  // namespace engine
