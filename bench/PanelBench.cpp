// The panel as the print dialog meets it on the sample product: from loading
// the plug-in bundle to the end of the first willShow (target: under 300 ms),
// then one save and one restore of the shown panel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "foundation/Bundle.h"
#include "host/PDEPanel.h"
#include "host/PDEPlugIn.h"
#include "host/PrintDialogHost.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

struct ShownPanel {
    std::shared_ptr<ppde::PrintDialogHost> host;
    std::shared_ptr<ppde::PDEPanel> panel;
};

ShownPanel& shown() {
    static ShownPanel s;
    return s;
}

// Loads the bundle through its factory, as ppde-print does, and shows the panel.
bool openAndShow(ShownPanel& s) {
    setenv("XDG_CONFIG_HOME", "/tmp/ppde-bench-config", 0);
    auto bundle = std::make_shared<foundation::Bundle>(PPDE_BUNDLE_DIR);
    auto factory = bundle->loadPrincipalFactory();
    if (!factory) return false;
    std::unique_ptr<foundation::PrincipalObject> object((*factory)());
    auto* plugIn = dynamic_cast<ppde::PDEPlugIn*>(object.get());
    if (!plugIn || !plugIn->initWithBundle(bundle)) return false;
    s.host = std::make_shared<ppde::PrintDialogHost>();
    if (!s.host->selectPrinter(ppde::Printer::ppdFile(bundle->resourcesPath() + "/ProductionPress.ppd"))) return false;
    auto panels = plugIn->PDEPanelsForType(ppde::kPrinterModulePDEType, s.host);
    if (panels.empty()) return false;
    s.panel = panels.front();
    (void)s.panel->restoreValuesAndReturnError();
    s.panel->panelView();
    s.panel->willShow();
    return true;
}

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
