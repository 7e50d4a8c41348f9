#pragma once

#ifdef __EMSCRIPTEN__
// WebGL 2: OpenGL ES 3.0, linked directly; no loader.
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <string>

namespace engine {

// The OpenGL function loader and the life of the context's objects. GL objects made under one context
// are void once it is gone: each holder keeps the generation it uploaded in and uploads again (and
// never deletes) when the generation has moved on.
class Gl {
public:
    // Loads the functions of the current context. False, with the reason, when there is none.
    static bool Load(std::string& error);
    // The context is about to be destroyed.
    static void Release();
    static bool ready() { return ready_; }
    static unsigned generation() { return generation_; }
    // Whether an object uploaded in generation g can still be used (and deleted).
    static bool Owns(unsigned g) { return ready_ && g == generation_; }

private:
    static inline bool ready_ = false;
    static inline unsigned generation_ = 0;
};

}  // namespace engine
