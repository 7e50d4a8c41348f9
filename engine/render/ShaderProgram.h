#pragma once

#include <string>

namespace engine {

// A linked vertex + fragment program. Shared by the renderer and the UI so compile and link errors are
// reported one way: with the program's name and the driver's log.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Needs a current context (Gl::ready()). False, with the log on stderr, when it does not build.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool valid() const;
    void Use() const;
    unsigned id() const { return program_; }
    // -1 for a uniform the program does not have (or the driver optimised away).
    int Location(const char* uniform) const;

private:
    unsigned program_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
