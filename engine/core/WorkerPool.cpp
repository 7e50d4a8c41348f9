#include "engine/core/WorkerPool.h"

#ifndef __EMSCRIPTEN__
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void WorkerPool::Start() {}

void WorkerPool::ForEach(int count, const std::function<void(int)>& job) {
    for (int i = 0; i < count; ++i) job(i);
}

int WorkerPool::workerCount() { return 0; }

#else

namespace {

constexpr int kMaxWorkers = 7;

// Set on the pool's threads, and on a caller while it helps with its batch.
thread_local bool insideJob = false;

int CoresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

class Pool {
public:
    Pool() {
        const int workers = std::clamp(CoresAllowed() - 1, 0, kMaxWorkers);
        threads_.reserve(static_cast<size_t>(workers));
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    int workers() const { return static_cast<int>(threads_.size()); }

    // False when another batch holds the pool.
    bool Run(int count, const std::function<void(int)>& job) {
        std::unique_lock<std::mutex> batch(batch_, std::try_to_lock);
        if (!batch.owns_lock()) return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            count_ = count;
            next_.store(0);
            ++batch_number_;
        }
        wake_.notify_all();
        insideJob = true;
        Parts(job, count);
        insideJob = false;
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        // A worker that wakes only now finds nothing to do, rather than the caller's finished job.
        job_ = nullptr;
        count_ = 0;
        return true;
    }

private:
    void Parts(const std::function<void(int)>& job, int count) {
        for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) job(i);
    }

    void Work() {
        insideJob = true;
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || batch_number_ != seen; });
            if (stop_) return;
            seen = batch_number_;
            if (!job_) continue;
            const std::function<void(int)>* job = job_;
            const int count = count_;
            ++busy_;
            lock.unlock();
            Parts(*job, count);
            lock.lock();
            if (--busy_ == 0) done_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex batch_;  // one batch at a time
    std::mutex mutex_;  // guards what follows but next_
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;  // workers inside the batch
    uint64_t batch_number_ = 0;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Start() { ThePool(); }

void WorkerPool::ForEach(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (count > 1 && !insideJob) {
        Pool& pool = ThePool();
        if (pool.workers() > 0 && pool.Run(count, job)) return;
    }
    for (int i = 0; i < count; ++i) job(i);
}

int WorkerPool::workerCount() { return ThePool().workers(); }

#endif

}  // namespace engine
