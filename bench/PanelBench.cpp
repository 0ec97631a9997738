// The panel as the print dialog meets it on the sample product: from loading
// the plug-in bundle to the end of the first willShow (target: under 300 ms),
// then one save and one restore of the shown panel; and the open beside its
// floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Floor.h"
#include "Pairs.h"
#include "SamplePanel.h"
#include "host/PDEPanel.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

using bench::ShownPanel;
using bench::openAndShow;

ShownPanel& shown() {
    static ShownPanel s;
    return s;
}

// Opening the panel beside the least work the open needs (the bundle's
// property lists and string tables parsed with libplist, the PPD opened with
// its defaults marked, its data sets decoded and inflated), pairs taken one
// after the other. "ratio_first" compares the first open of the process
// (registered before every other benchmark, this file being linked first, so
// nothing is cached yet) with the first floor; "ratio" takes the sums of all 25 pairs (target: at
// most 2), and "ratio_median" the median of the pairs' ratios. The first
// pair carries every first-use cost of the process on both sides; with 25
// pairs it weighs 1/25 of the sums rather than the 1/5 it weighed with 5,
// which made the sum ratio swing with how much those costs were on the day.
void BM_PanelOpenRatio(benchmark::State& state) {
    const std::string ppd = std::string(PPDE_BUNDLE_DIR) + "/Contents/Resources/ProductionPress.ppd";
    bench::Pairs pairs;
    double first = 0;
    for (auto _ : state) {
        ShownPanel s;
        auto t0 = bench::Instant::now();
        bool floorOk = bench::openFloor(PPDE_BUNDLE_DIR, ppd);
        auto t1 = bench::Instant::now();
        bool openOk = openAndShow(s);
        auto t2 = bench::Instant::now();
        if (!floorOk || !openOk) {
            state.SkipWithError("the sample bundle cannot be loaded");
            return;
        }
        if (pairs.floor().wall == 0) first = (t2 - t1).wall / (t1 - t0).wall;
        pairs.add(t2 - t1, t1 - t0);
    }
    state.counters["ratio_first"] = first;
    pairs.report(state);
    state.counters["floor_ms"] = 1000 * pairs.floor().wall / double(state.iterations());
}
BENCHMARK(BM_PanelOpenRatio)->Iterations(25)->Unit(benchmark::kMillisecond);

void BM_PanelLoadToFirstWillShow(benchmark::State& state) {
    for (auto _ : state) {
        if (!openAndShow(shown())) {
            state.SkipWithError("the sample bundle cannot be loaded");
            return;
        }
    }
}
// The first showing only happens once per process (the bundle stays loaded).
BENCHMARK(BM_PanelLoadToFirstWillShow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PanelSave(benchmark::State& state) {
    if (!shown().panel && !openAndShow(shown())) {
        state.SkipWithError("the sample bundle cannot be loaded");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(shown().panel->saveValuesAndReturnError());
}
BENCHMARK(BM_PanelSave)->Unit(benchmark::kMillisecond);

void BM_PanelRestore(benchmark::State& state) {
    if (!shown().panel && !openAndShow(shown())) {
        state.SkipWithError("the sample bundle cannot be loaded");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(shown().panel->restoreValuesAndReturnError());
}
BENCHMARK(BM_PanelRestore)->Unit(benchmark::kMillisecond);

}  // namespace
