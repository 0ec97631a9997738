// The option value store: a user change cascading through chained rules, a
// whole dictionary applied, and registering a large pane; the change beside
// what libcups needs to mark one choice and check a PPD's constraints.
// libcups marks its PPD API deprecated; the floor uses it as the panel does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cups/ppd.h>
#include <unistd.h>

#include "Pairs.h"
#include "foundation/Bundle.h"
#include "panes/ExplanationToolTip.h"
#include "panes/PPSPMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/PopupButton.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

std::string key(int i) { return "Option" + std::to_string(i); }

// A popup with the choices v0 and v1 whose cooperation, when given a next
// keyword, gives that option the same choice.
Dictionary popup(int i, int next) {
    Array choices{Value(Dictionary{{"choice", Value("v0")}, {"text", Value("Zero")}}),
                  Value(Dictionary{{"choice", Value("v1")}, {"text", Value("One")}})};
    Dictionary d{{"mainKeyword", Value(key(i))}, {"control_type", Value("PopupButton")}, {"text", Value(key(i))},
                 {"default", Value("v0")}, {"choices", Value(choices)}};
    if (next >= 0)
        d.set("cooperation", Value(Dictionary{{"v0", Value(Dictionary{{key(next), Value("v0")}})},
                                              {"v1", Value(Dictionary{{key(next), Value("v1")}})}}));
    return d;
}

struct Pane {
    QWidget root;
    std::vector<ppde::PPSPUI*> controls;
    explicit Pane(int count, bool chained) {
        auto bundle = std::make_shared<foundation::Bundle>("");
        for (int i = 0; i < count; ++i) {
            auto* ui = new ppde::PPSPUI(&root);
            ui->setGeometry(0, 0, 400, 72);
            ui->setControlDictionary(popup(i, chained && i + 1 < count ? i + 1 : -1), bundle);
            ui->updateControl();
            ui->buildViews();  // the store changes shown controls
            controls.push_back(ui);
        }
    }
};

struct QuietPresenter {
    ppde::toolkit::ScopedPresenter scoped{std::make_shared<ppde::toolkit::ScriptedPresenter>()};
};

// One user change whose cooperation rules run through 50 further options.
void BM_StoreUserChangeThrough50ChainedRules(benchmark::State& state) {
    QuietPresenter quiet;
    Pane pane(51, true);
    ppde::PPSPMgr store;
    for (auto* c : pane.controls) store.addControl(c);
    int choice = 1;
    for (auto _ : state) {
        ppde::toolkit::userSelectItem(pane.controls[0]->popupButton(), choice);
        choice = 1 - choice;
    }
    if (store.getStringValue(key(50)) != store.getStringValue(key(0))) state.SkipWithError("cascade did not arrive");
}
BENCHMARK(BM_StoreUserChangeThrough50ChainedRules);

// A PPD of 300 options with 6 choices and 3,000 constraints among them, none
// of which the defaults break.
std::string constrainedPpd() {
    std::string path = (std::filesystem::temp_directory_path() / ("ppde-bench-uic-" + std::to_string(getpid()) + ".ppd")).string();
    std::ofstream out(path);
    out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"BENCH.PPD\"\n*Manufacturer: \"Bench\"\n"
           "*Product: \"(Bench)\"\n*ModelName: \"Bench\"\n*NickName: \"Bench\"\n*PSVersion: \"(3010) 0\"\n";
    for (int i = 0; i < 300; ++i) {
        out << "*OpenUI *" << key(i) << "/" << key(i) << ": PickOne\n*Default" << key(i) << ": C0\n";
        for (int c = 0; c < 6; ++c) out << "*" << key(i) << " C" << c << "/Choice " << c << ": \"\"\n";
        out << "*CloseUI: *" << key(i) << "\n";
    }
    for (int n = 0; n < 3000; ++n)
        out << "*UIConstraints: *" << key(n % 300) << " C" << 1 + n % 5 << " *" << key((n * 7 + 1) % 300) << " C"
            << 1 + (n / 5) % 5 << "\n";
    return path;
}

// One user change through the 50 chained rules beside ppdMarkOption and
// ppdConflicts for one change on the PPD with 3,000 constraints, pairs taken
// one after the other; "ratio" is the store's time over libcups's (target:
// at most 2).
void BM_StoreUserChangeRatio(benchmark::State& state) {
    QuietPresenter quiet;
    Pane pane(51, true);
    ppde::PPSPMgr store;
    for (auto* c : pane.controls) store.addControl(c);
    const std::string path = constrainedPpd();
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    std::filesystem::remove(path);
    if (!ppd) {
        state.SkipWithError("the constrained PPD does not open");
        return;
    }
    ppdMarkDefaults(ppd);
    bench::Pairs pairs;
    int choice = 1;
    for (auto _ : state) {
        auto t0 = bench::Instant::now();
        ppdMarkOption(ppd, key(0).c_str(), choice ? "C1" : "C0");
        benchmark::DoNotOptimize(ppdConflicts(ppd));
        auto t1 = bench::Instant::now();
        ppde::toolkit::userSelectItem(pane.controls[0]->popupButton(), choice);
        auto t2 = bench::Instant::now();
        choice = 1 - choice;
        pairs.add(t2 - t1, t1 - t0);
    }
    ppdClose(ppd);
    if (store.getStringValue(key(50)) != store.getStringValue(key(0))) state.SkipWithError("cascade did not arrive");
    pairs.report(state);
}
BENCHMARK(BM_StoreUserChangeRatio)->MinTime(2.0);

// The same cascade with the sources of the values recorded and without, timed
// alternately in one run so that both see the same machine load. The counter
// "with_over_without" is the ratio of the two; it should stay below 1.10.
void BM_StoreCascadeSourceRecordingCost(benchmark::State& state) {
    QuietPresenter quiet;
    Pane pane(51, true);
    ppde::PPSPMgr store;
    for (auto* c : pane.controls) store.addControl(c);
    using Clock = std::chrono::steady_clock;
    Clock::duration with{}, without{};
    int choice = 1;
    auto change = [&] {
        ppde::toolkit::userSelectItem(pane.controls[0]->popupButton(), choice);
        choice = 1 - choice;
    };
    for (auto _ : state) {
        for (bool keeps : {true, false}) {
            store.setKeepsSources(keeps);
            const auto start = Clock::now();
            for (int i = 0; i < 8; ++i) change();
            (keeps ? with : without) += Clock::now() - start;
        }
    }
    store.setKeepsSources(true);
    state.counters["with_over_without"] = without.count() ? double(with.count()) / double(without.count()) : 0.0;
    if (store.sourceOf(key(50)).kind != ppde::SourceKind::Rule) state.SkipWithError("the cascade's source was not recorded");
}
BENCHMARK(BM_StoreCascadeSourceRecordingCost);

// Marking the items of a 40-item pop-up as it opens: every item but the first
// has a conflict rule that matches the other option's value, so each one asks
// what Yes would change. The target is well under 1 ms.
void BM_StoreMarkFortyItemPopup(benchmark::State& state) {
    QuietPresenter quiet;
    QWidget root;
    auto bundle = std::make_shared<foundation::Bundle>("");
    Array choices;
    Dictionary conflict;
    for (int i = 0; i < 40; ++i) {
        const std::string choice = "c" + std::to_string(i);
        choices.emplace_back(Dictionary{{"choice", Value(choice)}, {"text", Value("Choice " + std::to_string(i))}});
        if (i > 0) conflict.set(choice, Value(Dictionary{{key(1), Value(Dictionary{{"v0", Value(Dictionary{{"restore", Value("v1")}})}})}}));
    }
    auto* list = new ppde::PPSPUI(&root);
    list->setGeometry(0, 0, 400, 72);
    list->setControlDictionary(Dictionary{{"mainKeyword", Value(key(0))}, {"control_type", Value("PopupButton")},
                                          {"text", Value("List")}, {"default", Value("c0")}, {"choices", Value(choices)},
                                          {"conflict", Value(conflict)}},
                               bundle);
    list->updateControl();
    list->buildViews();
    auto* other = new ppde::PPSPUI(&root);
    other->setGeometry(0, 0, 400, 72);
    other->setControlDictionary(popup(1, -1), bundle);
    other->updateControl();
    other->buildViews();
    ppde::PPSPMgr store;
    store.addControl(list);
    store.addControl(other);
    ppde::ExplanationToolTip marks(store);
    for (auto _ : state) marks.markPopupItems(list);
    if (list->popupButton()->itemData(39, Qt::ToolTipRole).toString().isEmpty()) state.SkipWithError("the last item was not marked");
}
BENCHMARK(BM_StoreMarkFortyItemPopup)->Unit(benchmark::kMicrosecond);

// setSettings with 300 keys, every one a change.
void BM_StoreSetSettings300Keys(benchmark::State& state) {
    QuietPresenter quiet;
    Pane pane(300, false);
    ppde::PPSPMgr store;
    for (auto* c : pane.controls) store.addControl(c);
    Dictionary ones, zeros;
    for (int i = 0; i < 300; ++i) {
        ones.set(key(i), Value("v1"));
        zeros.set(key(i), Value("v0"));
    }
    bool flip = false;
    for (auto _ : state) {
        store.setSettings(flip ? zeros : ones);
        flip = !flip;
    }
}
BENCHMARK(BM_StoreSetSettings300Keys);

// Registering the 300 option views of a pane in a fresh store.
void BM_StoreRegister300Controls(benchmark::State& state) {
    Pane pane(300, false);
    for (auto _ : state) {
        ppde::PPSPMgr store;
        for (auto* c : pane.controls) store.addControl(c);
        benchmark::DoNotOptimize(store.isEmpty());
    }
}
BENCHMARK(BM_StoreRegister300Controls);

}  // namespace
