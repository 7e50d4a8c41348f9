#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "src/app/EngineSetup.h"

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("allocation_counting",
                                Tindrel::AllocationCounter::Enabled() ? "on" : "off (sanitizer build)");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
