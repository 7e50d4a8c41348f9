#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::WorkerPool;

// Every part runs once, whatever the count, and ForEach returns only when all have.
TEST(WorkerPoolTest, RunsEveryPartOnce) {
    for (const int count : {0, 1, 2, 7, 64, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        WorkerPool::ForEach(count, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
    }
    EXPECT_GE(WorkerPool::workerCount(), 0);
    EXPECT_LE(WorkerPool::workerCount(), 7);
}

// A batch asked for from inside a job, or while another thread's batch holds the pool, runs on its
// caller instead of waiting for the pool: neither deadlocks, and both finish every part.
TEST(WorkerPoolTest, BatchesWithinBatchesAndFromTwoThreadsFinish) {
    std::atomic<int> inner{0};
    WorkerPool::ForEach(8, [&](int) { WorkerPool::ForEach(8, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 64);

    std::atomic<int> parts{0};
    const auto batches = [&] {
        for (int round = 0; round < 200; ++round) WorkerPool::ForEach(16, [&](int) { parts.fetch_add(1); });
    };
    std::thread other(batches);
    batches();
    other.join();
    EXPECT_EQ(parts.load(), 2 * 200 * 16);
}

}  // namespace
