// Building option controls: 300 controls of mixed types from one UI
// description; the same at 100 to 3,000 controls beside one label and an
// 8-item combo box per control; and the sample's description, once and ten
// times over, so that the cost per control can be seen to stay flat.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <chrono>
#include <memory>

#include "Pairs.h"
#include "foundation/Bundle.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/PostedEvents.h"
#include "toolkit/Presenter.h"
#include "toolkit/Rect.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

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

std::shared_ptr<ppde::UIDescription> mixedDescription(int count) {
    Dictionary root;
    for (int i = 0; i < count; ++i) root.set("Control_" + std::to_string(i), kind(i));
    return std::make_shared<ppde::UIDescription>(root);
}

std::shared_ptr<foundation::Bundle> controlsBundle() {
    return std::make_shared<foundation::Bundle>(std::string(PPDE_SOURCE_DIR) + "/tests/data/controls/Controls.plugin");
}

// Builds the control's views and those of its child controls.
void buildAllViews(ppde::PPSPUI* ui) {
    ui->buildViews();
    for (ppde::PPSPUI* child : ui->childControls()) buildAllViews(child);
}

// Builds one control for every entry of `description` in a pane, then
// destroys the pane.
void buildControls(const std::shared_ptr<ppde::UIDescription>& description,
                   const std::shared_ptr<foundation::Bundle>& bundle) {
    const auto& entries = description->dictionary();
    QWidget pane;
    ppde::toolkit::setFrameSize(&pane, 400, 72.0 * double(entries.size()));
    for (const auto& [name, d] : entries) {
        if (!d.dictionary()) continue;
        auto* ui = new ppde::PPSPUI(&pane);
        ppde::toolkit::setFrame(ui, {0, 0, 400, 203});
        ui->setDescriptionSource(description);
        ui->setControlDictionary(*d.dictionary(), bundle);
        ui->updateControl();
        // The views wait for their first need; the measure includes building
        // them, through the call a control's first show makes.
        buildAllViews(ui);
    }
    // As a pane does once its controls are made.
    ppde::toolkit::deliverPostedLayoutRequests();
    benchmark::DoNotOptimize(pane.children().size());
}

// The floor: a label and an 8-item combo box per control.
void buildPlainWidgets(int count) {
    QWidget pane;
    pane.resize(400, 72 * count);
    QStringList items;
    for (int i = 0; i < 8; ++i) items << QStringLiteral("Choice %1").arg(i);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(QStringLiteral("Media"), &pane);
        label->setGeometry(0, 72 * i, 150, 20);
        auto* combo = new QComboBox(&pane);
        combo->addItems(items);
        combo->setCurrentIndex(3);
        combo->setGeometry(160, 72 * i, 200, 24);
    }
    ppde::toolkit::deliverPostedLayoutRequests();
    benchmark::DoNotOptimize(pane.children().size());
}


// Each build starts as it would from a dialog's event loop, which has
// delivered what was posted before. Without one, Qt keeps every entry of its
// posted-event list that was delivered by type (the polish and layout
// requests of every widget built so far), and every later post and every
// destroyed widget walks them all: each iteration would be slower than the
// one before. The delivery is timed with the build it precedes, on both sides.
template <typename F>
bench::Cost timed(F&& f) {
    auto t0 = bench::Instant::now();
    QCoreApplication::sendPostedEvents();
    f();
    return bench::Instant::now() - t0;
}

// Mixed controls beside the floor at the same count, pairs one after the
// other; "ratio" is the controls' time over the floor's (target: at most 3).
// Two seconds of pairs at each count, so that 3,000 controls get a few
// pairs rather than two.
void BM_BuildControlsRatio(benchmark::State& state) {
    auto script = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scope(script);
    const int count = int(state.range(0));
    auto description = mixedDescription(count);
    auto bundle = controlsBundle();
    bench::Pairs pairs;
    for (auto _ : state) {
        auto floor = timed([&] { buildPlainWidgets(count); });
        auto controls = timed([&] { buildControls(description, bundle); });
        pairs.add(controls, floor);
    }
    pairs.report(state);
    state.counters["per_control_us"] = 1e6 * pairs.ours().wall / double(state.iterations()) / count;
}
BENCHMARK(BM_BuildControlsRatio)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cost per control of `large` over that of `small`, pairs one after the
// other (target: at most 1.2).
bench::Pairs perControlRatio(benchmark::State& state, const std::shared_ptr<ppde::UIDescription>& small,
                             const std::shared_ptr<ppde::UIDescription>& large,
                             const std::shared_ptr<foundation::Bundle>& bundle) {
    const double smallCount = double(small->dictionary().size()), largeCount = double(large->dictionary().size());
    bench::Pairs pairs;
    for (auto _ : state) {
        auto smallTime = timed([&] { buildControls(small, bundle); });
        auto largeTime = timed([&] { buildControls(large, bundle); });
        pairs.add(largeTime / largeCount, smallTime / smallCount);
    }
    return pairs;
}

// Mixed controls: the cost per control at 1,000 over that at 100.
void BM_BuildControlsFlatnessRatio(benchmark::State& state) {
    auto script = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scope(script);
    perControlRatio(state, mixedDescription(100), mixedDescription(1000), controlsBundle()).report(state);
}
BENCHMARK(BM_BuildControlsFlatnessRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sample's UI description, and ten copies of it under other names.
std::shared_ptr<ppde::UIDescription> sampleDescription(int copies) {
    auto sample = ppde::UIDescription::readFile(std::string(PPDE_BUNDLE_DIR) + "/Contents/Resources/UI.plist");
    if (!sample) return nullptr;
    Dictionary root;
    for (int copy = 0; copy < copies; ++copy)
        for (const auto& [name, d] : sample->dictionary()) root.set(copy ? name + "_" + std::to_string(copy) : name, d);
    return std::make_shared<ppde::UIDescription>(root);
}

// The sample's description ten times over: the cost per control over that of
// the sample itself.
void BM_BuildSampleDescriptionFlatnessRatio(benchmark::State& state) {
    auto script = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scope(script);
    auto once = sampleDescription(1), tenTimes = sampleDescription(10);
    if (!once || !tenTimes) {
        state.SkipWithError("the sample's UI description cannot be read");
        return;
    }
    auto bundle = std::make_shared<foundation::Bundle>(PPDE_BUNDLE_DIR);
    perControlRatio(state, once, tenTimes, bundle).report(state);
    state.counters["controls"] = double(tenTimes->dictionary().size());
}
BENCHMARK(BM_BuildSampleDescriptionFlatnessRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
            buildAllViews(ui);
        }
        benchmark::DoNotOptimize(pane.children().size());
    }
    // Seconds per control, read as the time each one takes.
    state.counters["per_control"] =
        benchmark::Counter(kControls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildMixedControls)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A pop-up of many choices shown and then set to its last choice: each step
// looks a choice up by its index, so the time grows with the choices, not
// their square.
void BM_PopupOfManyChoices(benchmark::State& state) {
    auto script = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scope(script);
    const int n = int(state.range(0));
    Dictionary d{{"mainKeyword", "Many"}, {"control_type", "PopupButton"}, {"text", "Many"}, {"choices", choices(n)}};
    for (auto _ : state) {
        ppde::PPSPUI ui;
        ppde::toolkit::setFrame(&ui, {0, 0, 400, 72});
        ui.setControlDictionary(d, nullptr);
        ui.updateControl();
        ui.buildViews();  // shown: its pop-up holds every choice
        ui.setStringValue("C" + std::to_string(n - 1));
        benchmark::DoNotOptimize(ui.getStringValue());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PopupOfManyChoices)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
