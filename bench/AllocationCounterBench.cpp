#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace {

struct alignas(64) CacheLine {
    char bytes[64];
};

constexpr std::int64_t kAllocsPerFrame = 4;

// Makes exactly kAllocsPerFrame allocations through four different forms of operator new.
void AllocateFrame() {
    auto single = std::make_unique<int>(1);
    auto array = std::make_unique<int[]>(16);
    auto aligned = std::make_unique<CacheLine>();
    std::unique_ptr<int> noThrow(new (std::nothrow) int(2));
    benchmark::DoNotOptimize(single.get());
    benchmark::DoNotOptimize(array.get());
    benchmark::DoNotOptimize(aligned.get());
    benchmark::DoNotOptimize(noThrow.get());
}

// Proves the counter sees every form, and that the benchmark loop itself allocates nothing: allocsPerFrame
// must read exactly 4.
void BM_AllocationCounterSelfCheck(benchmark::State& state) {
    const Tindrel::AllocationCounter::Scope allocs;
    for (auto _ : state) AllocateFrame();
    const std::uint64_t counted = allocs.Allocations();
    allocs.Report(state, state.iterations());
    const auto expected = static_cast<std::uint64_t>(kAllocsPerFrame * state.iterations());
    if (Tindrel::AllocationCounter::Enabled() && counted != expected) {
        state.SkipWithError(
            ("counted " + std::to_string(counted) + " allocations, expected " + std::to_string(expected))
                .c_str());
    }
}
BENCHMARK(BM_AllocationCounterSelfCheck);

}  // namespace
