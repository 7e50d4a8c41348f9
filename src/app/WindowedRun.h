#pragma once

#include <csignal>

#include "src/app/LaunchOptions.h"

namespace Tindrel {

class RunReport;

// The game in a window, or rendered offscreen: window, renderer, input, the frame loop and the
// --screenshot capture of the last frame. Answers the process exit status.
class WindowedRun {
public:
    static int Run(const LaunchOptions& options, RunReport& report, const volatile std::sig_atomic_t& stop);
};

}  // namespace Tindrel
