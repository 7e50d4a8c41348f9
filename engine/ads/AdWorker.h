#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ads {

// The network's own thread. Jobs (a load finishing, an event being reported) run on it in the order
// they fall due, ties in the order they were posted, one at a time.
//
// On the wall clock a job runs once its due time has passed. On the deterministic clock the worker
// has no clock of its own: the main thread tells it how far the engine's clock has come (RunDueBy)
// and waits until every job due by then has run, so what the jobs hand back is the same in every
// run of a seed.
class AdWorker {
public:
    explicit AdWorker(bool deterministicClock);
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;
    // Stops the thread; jobs not yet run are dropped.
    ~AdWorker();

    // Seconds on the real clock since the worker was made.
    double RealNow() const;

    // Any thread.
    void Post(double due, std::function<void()> job);

    // Deterministic clock, main thread: lets every job due by `now` run and blocks until they have, or until
    // `bound` has passed (then false, with one line on stderr the first time).
    bool RunDueBy(double now, std::chrono::milliseconds bound);

    std::thread::id threadId() const { return thread_.get_id(); }

private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    static bool Later(const Job& a, const Job& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    bool FrontDue() const;
    void Loop();

    const bool deterministicClock_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the worker waits for work
    std::condition_variable idle_;  // the main thread waits for the worker
    std::vector<Job> jobs_;         // a heap, soonest on top
    uint64_t posted_ = 0;
    double allowed_ = 0;  // deterministic clock: jobs due by this may run
    bool busy_ = false;
    bool stop_ = false;
    bool warned_ = false;
    std::thread thread_;  // last, so it starts after everything above is made
};

}  // namespace engine::ads
