#include "engine/render/ShaderProgram.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

#ifdef __EMSCRIPTEN__
// WebGL 2 compiles GLSL ES 3.00: the same shaders under the ES version line, with the default
// precisions ES asks for (high, as on the desktop).
std::string ForContext(const char* source) {
    std::string text(source);
    constexpr std::string_view kDesktop = "#version 330 core";
    if (text.compare(0, kDesktop.size(), kDesktop) == 0)
        text.replace(0, kDesktop.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision highp sampler2DShadow;");
    return text;
}
#else
const char* ForContext(const char* source) { return source; }
#endif

GLuint Compile(const std::string& name, GLenum kind, const char* desktopSource) {
    GLuint shader = glCreateShader(kind);
    const auto text = ForContext(desktopSource);
    const char* source = &text[0];
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Say("shader \"%s\" (%s) does not compile:\n%s", name.c_str(),
                 kind == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && Gl::Owns(generation_)) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    if (!Gl::ready()) return false;
    if (program_ && Gl::Owns(generation_)) glDeleteProgram(program_);
    program_ = 0;
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Say("shader \"%s\" does not link:\n%s", name.c_str(), InfoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = Gl::generation();
    return true;
}

bool ShaderProgram::valid() const { return program_ && Gl::Owns(generation_); }

void ShaderProgram::Use() const { glUseProgram(valid() ? program_ : 0); }

int ShaderProgram::Location(const char* uniform) const {
    return valid() ? glGetUniformLocation(program_, uniform) : -1;
}

}  // namespace engine
