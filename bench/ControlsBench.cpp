// Building option controls: 300 controls of mixed types from one UI description.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "foundation/Bundle.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Presenter.h"
#include "toolkit/Rect.h"
#include "toolkit/ScriptedPresenter.h"

namespace {

using foundation::Array;
using foundation::Dictionary;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

constexpr int kControls = 300;

Array choices(int n) {
    Array a;
    for (int i = 0; i < n; ++i) a.push_back(Dictionary{{"choice", "C" + std::to_string(i)}, {"text", "Choice " + std::to_string(i)}});
    return a;
}

// One description of each kind, cycled to 300 entries.
Dictionary kind(int i) {
    std::string k = "Key" + std::to_string(i);
    switch (i % 9) {
        case 0: return {{"mainKeyword", k}, {"control_type", "PopupButton"}, {"text", "Media"}, {"choices", choices(8)}, {"default", "C3"}};
        case 1: return {{"mainKeyword", k}, {"control_type", "CheckBox"}, {"text", "Staple"}, {"choices", choices(2)}, {"default", "C0"}};
        case 2: return {{"mainKeyword", k}, {"control_type", "RadioButton"}, {"text", "Duplex"}, {"choices", choices(3)}, {"default", "C1"}};
        case 3: return {{"mainKeyword", k}, {"control_type", "TextField_text"}, {"text", "Name"}, {"isEnabledButton", true}};
        case 4: return {{"mainKeyword", k}, {"control_type", "TextField_number"}, {"text", "Copies"}, {"min", "1"}, {"max", "999"}, {"desc_text", "(%@-%@)"}, {"default", "1"}};
        case 5: return {{"mainKeyword", k}, {"control_type", "Slider"}, {"text", "Density"}, {"choices", choices(5)}, {"min_icon_text", "Light"}, {"max_icon_text", "Dark"}};
        case 6: return {{"mainKeyword", k}, {"control_type", "SecureTextField_text"}, {"text", "Password"}};
        case 7: return {{"mainKeyword", k}, {"control_type", "DatePicker"}, {"text", "At"}, {"default", "now"}};
        default: return {{"text", "Group heading"}, {"groupTitle", "Finishing"}, {"isGroupMain", true}};
    }
}

void BM_BuildMixedControls(benchmark::State& state) {
    auto script = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scope(script);
    Dictionary root;
    for (int i = 0; i < kControls; ++i) root.set("Control_" + std::to_string(i), kind(i));
    auto description = std::make_shared<ppde::UIDescription>(root);
    auto bundle = std::make_shared<foundation::Bundle>(std::string(PPDE_SOURCE_DIR) + "/tests/data/controls/Controls.plugin");
    for (auto _ : state) {
        QWidget pane;
        ppde::toolkit::setFrameSize(&pane, 400, 72.0 * kControls);
        for (const auto& [name, d] : description->dictionary()) {
            auto* ui = new ppde::PPSPUI(&pane);
            ppde::toolkit::setFrame(ui, {0, 0, 400, 203});
            ui->setDescriptionSource(description);
            ui->setControlDictionary(*d.dictionary(), bundle);
            ui->updateControl();
        }
        benchmark::DoNotOptimize(pane.children().size());
    }
    // Seconds per control, read as the time each one takes.
    state.counters["per_control"] =
        benchmark::Counter(kControls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildMixedControls)->Unit(benchmark::kMillisecond);

}  // namespace
