#pragma once

#include <functional>

namespace engine {

// A few threads that share heavy one-off work (painting the UI's shapes, rasterising glyphs) with the
// caller, so it takes a fraction of the time on a machine with cores to spare. A job must touch only
// its own part of the output and not throw; the result is then the same however the parts are spread.
// One batch at a time: one asked for while another runs, or from inside a job, runs on its caller
// alone, as every batch does in the browser, which has no threads.
class WorkerPool {
public:
    WorkerPool() = delete;

    // Starts the threads now rather than at the first batch: a thread cannot start while another one
    // loads a library (the loader's lock), as the OpenGL driver's preload does for the first 30 ms.
    static void Start();
    // Calls job(i) for every i in [0, count), in no set order, and returns when all have finished.
    static void ForEach(int count, const std::function<void(int)>& job);
    // The threads besides the caller's: one less than the cores the process may run on, at most 7.
    static int workerCount();
};

}  // namespace engine
