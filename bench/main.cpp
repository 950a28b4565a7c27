#include <benchmark/benchmark.h>

#include "app/runner/LayerTypes.h"

int main(int argc, char** argv) {
    // Benchmarks load scenes and templates as the game does.
    app::LayerTypes::RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
