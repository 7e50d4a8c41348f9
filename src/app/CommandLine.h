#pragma once

#include <string>
#include <vector>

#include "src/app/LaunchOptions.h"

namespace Tindrel {

// Parses the flags of the tindrel executable. A bad flag or value is an error with a clear message.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        std::string error;  // empty when the line was good
    };
    static Result Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace Tindrel
