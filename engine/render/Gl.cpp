#include "engine/render/Gl.h"

namespace engine {

bool Gl::Load(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
#else
    glewExperimental = GL_TRUE;  // core profiles hide the entry points from GLEW's extension check
    const GLenum status = glewInit();
    // Under EGL (the offscreen driver) GLEW reports that it found no GLX display, yet the functions load.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        error =
            std::string("cannot load OpenGL: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
        return false;
    }
    if (!glGenVertexArrays || !glCreateShader) {
        error = "cannot load OpenGL: the context lacks OpenGL 3.3";
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // GLEW's probing leaves an error behind on core contexts
#endif
    ++generation_;
    ready_ = true;
    return true;
}

void Gl::Release() { ready_ = false; }

}  // namespace engine
