#include "engine/ads/AdWorker.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::ads {

double AdWorker::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool AdWorker::FrontDue() const {
    if (jobs_.empty()) return false;
    return deterministicClock_ ? jobs_.front().due <= allowed_ : jobs_.front().due <= RealNow();
}

#ifdef __EMSCRIPTEN__
// The browser build has no threads (they need cross-origin isolation): the jobs run on the main thread
// when the frame step drains the network, in the same order and, on either clock, in the same frames.
AdWorker::AdWorker(bool deterministicClock)
    : deterministicClock_(deterministicClock), start_(std::chrono::steady_clock::now()) {}

AdWorker::~AdWorker() = default;

void AdWorker::Post(double due, std::function<void()> job) {
    jobs_.push_back({due, posted_++, std::move(job)});
    std::push_heap(jobs_.begin(), jobs_.end(), Later);
}

bool AdWorker::RunDueBy(double now, std::chrono::milliseconds) {
    allowed_ = std::max(allowed_, now);
    while (FrontDue()) {
        std::pop_heap(jobs_.begin(), jobs_.end(), Later);
        Job job = std::move(jobs_.back());
        jobs_.pop_back();
        job.run();
    }
    return true;
}
#else
AdWorker::AdWorker(bool deterministicClock)
    : deterministicClock_(deterministicClock),
      start_(std::chrono::steady_clock::now()),
      thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::Post(double due, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({due, posted_++, std::move(job)});
        std::push_heap(jobs_.begin(), jobs_.end(), Later);
    }
    wake_.notify_all();
}

bool AdWorker::RunDueBy(double now, std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    allowed_ = std::max(allowed_, now);
    wake_.notify_all();
    if (idle_.wait_for(lock, bound, [this] { return !busy_ && !FrontDue(); })) return true;
    if (!warned_) {
        warned_ = true;
        Log::Say("the advertising network did not answer in time; going on without it");
    }
    return false;
}

void AdWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!FrontDue()) {
            if (deterministicClock_ || jobs_.empty()) {
                wake_.wait(lock);
            } else {
                const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(jobs_.front().due));
                wake_.wait_until(lock, due);
            }
            continue;
        }
        std::pop_heap(jobs_.begin(), jobs_.end(), Later);
        Job job = std::move(jobs_.back());
        jobs_.pop_back();
        busy_ = true;
        lock.unlock();
        job.run();
        job.run = nullptr;  // whatever the job held goes on this thread, outside the lock
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}
#endif

}  // namespace engine::ads
