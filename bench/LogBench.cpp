#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {

// stderr sent to /dev/null for one benchmark.
class Silenced {
public:
    Silenced() : saved_(dup(2)) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    Silenced(const Silenced&) = delete;
    Silenced& operator=(const Silenced&) = delete;
    ~Silenced() {
        dup2(saved_, 2);
        close(saved_);
    }

private:
    int saved_;
};

// A line through the log door, as a store that fails mid-run says it: allocsPerFrame must read 0, so a
// message on the frame path cannot break the no-allocation frame.
void BM_LogLine(benchmark::State& state) {
    const Silenced silenced;
    const Tindrel::AllocationCounter::Scope allocs;
    for (auto _ : state)
        engine::Log::Say("settings database %s: %zu changes could not be saved", "/d/s.db", size_t{3});
    allocs.Report(state, state.iterations());
}
BENCHMARK(BM_LogLine);

// A wiring check that holds, as every frame meets them: no call, no allocation.
void BM_HeldWiringCheck(benchmark::State& state) {
    const Tindrel::AllocationCounter::Scope allocs;
    int wired = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wired);
        benchmark::DoNotOptimize(ENGINE_ASSERT(wired != 0, "a wired value"));
    }
    allocs.Report(state, state.iterations());
}
BENCHMARK(BM_HeldWiringCheck);

}  // namespace
