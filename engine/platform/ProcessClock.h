#pragma once

namespace engine {

// How long the process has been running, counted from when the kernel started it (before the dynamic
// loader and static initialisation), for start-up figures. The kernel keeps that moment in clock ticks,
// so the figure can read up to one tick (10 ms) long.
class ProcessClock {
public:
    ProcessClock() = delete;

    static double SecondsSinceStart();
};

}  // namespace engine
