// Benchmarks run inside an offscreen Qt application, as the panel does, with
// the C library's time zone set up as ppde-print sets it.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "host/LocalTimeZone.h"

int main(int argc, char** argv) {
    // The environment the print dialog host sets up for the panel.
    ComHALVERNV3ORDAK5ProductionPress_Plugin::readLocalTimeZoneOnce();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
