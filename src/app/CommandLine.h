#pragma once

#include <string>
#include <vector>

#include "src/app/LaunchOptions.h"

namespace Tindrel {

// Parses the flags of the tindrel executable. A bad flag or value is an error with a clear message.
// A new flag goes into Parse's chain and Usage; one whose value is a path or a name is a row of the
// named values in CommandLine.cpp instead, which also says how CheckPaths checks it.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        std::string error;  // empty when the line was good
    };
    // The sides --size accepts, in pixels.
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;

    static Result Parse(const std::vector<std::string>& args);
    // Whether the paths the options name can be used as asked (the data folder is a folder or can be
    // made; a report or screenshot path is no folder); the first problem, or empty. It looks but makes
    // nothing, so a bad line leaves no trace.
    static std::string CheckPaths(const LaunchOptions& options);
    static const char* Usage();
};

}  // namespace Tindrel
