// Benchmarks run inside an offscreen Qt application, as the panel does, with
// the C library's time zone set up as ppde-print sets it, pinned to one
// processor (PPDE_BENCH_CPU=N chooses it, PPDE_BENCH_CPU=off leaves the
// process free to move).
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "Pinning.h"
#include "host/LocalTimeZone.h"

int main(int argc, char** argv) {
    // Pinned before Qt starts any thread, so that every thread and every
    // program a benchmark spawns runs on the same core as the rest: the two
    // sides of a pair then meet the same caches and the same neighbours.
    const char* request = std::getenv("PPDE_BENCH_CPU");
    bench::Pinning pinning = bench::pinToOneProcessor(request ? request : "");
    if (!pinning.error.empty()) {
        std::fprintf(stderr, "ppde_bench: PPDE_BENCH_CPU: %s\n", pinning.error.c_str());
        return 1;
    }
    // The environment the print dialog host sets up for the panel.
    ComHALVERNV3ORDAK5ProductionPress_Plugin::readLocalTimeZoneOnce();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("pinned_cpu", pinning.cpu < 0 ? "off" : std::to_string(pinning.cpu));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
