#include "engine/render/ShaderProgram.h"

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

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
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
