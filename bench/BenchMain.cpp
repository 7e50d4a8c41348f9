#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("allocation_counting",
                                Tindrel::AllocationCounter::Enabled() ? "on" : "off (sanitizer build)");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
