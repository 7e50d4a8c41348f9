#pragma once

#include <string>

namespace engine {

// What tells this build of the program from every other: the linker's GNU build id of the running
// executable in hex, which changes with any change to the code or the build's flags. Where the
// linker left none, the fallback names the compiler's build date instead.
class BuildIdentity {
public:
    BuildIdentity() = delete;
    static const std::string& OfThisProgram();
};

}  // namespace engine
