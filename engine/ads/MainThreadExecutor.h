#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

// Actions handed over from any thread, run on the main thread when the network drains them once a
// frame. The two buffers swap and keep their capacity, so draining allocates nothing in steady play.
class MainThreadExecutor {
public:
    MainThreadExecutor();

    // Any thread. The action runs during a later drain, in the order actions were handed over.
    void ExecuteInUpdate(std::function<void()> action);

    // Main thread. Runs what was handed over before the drain began; what those actions hand over
    // waits for the next drain.
    void Drain();

    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine::ads
