#pragma once

#include <cstdint>

namespace benchmark {
class State;
}

namespace Tindrel {

// Counts heap allocations made through operator new, and Bullet's fresh blocks, in every thread, so
// benchmarks can show what a frame allocates. The sanitizer build keeps the sanitizer's own operator new:
// there Enabled() is false and the figures are not reported.
class AllocationCounter {
public:
    static bool Enabled();
    // Allocations since the program started.
    static std::uint64_t Count();

    // Allocations from its construction on. Meant for single-threaded benchmarks: every thread counts.
    class Scope {
    public:
        Scope() : start_(Count()) {}
        std::uint64_t Allocations() const { return Count() - start_; }
        // Sets the counter allocsPerFrame; where counting is off it labels the run instead of showing 0.
        // Call it after the last read of Allocations(): adding the counter allocates.
        void Report(benchmark::State& state, std::int64_t frames) const;

    private:
        std::uint64_t start_;
    };
};

}  // namespace Tindrel
