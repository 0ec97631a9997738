// The option value store: a user change cascading through chained rules, a
// whole dictionary applied, and registering a large pane.
#include <memory>
#include <string>
#include <vector>

#include <QWidget>
#include <benchmark/benchmark.h>

#include "foundation/Bundle.h"
#include "panes/PPSPMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/PopupButton.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"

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
        ppde::toolkit::userSelectItem(pane.controls[0]->popupButton, choice);
        choice = 1 - choice;
    }
    if (store.getStringValue(key(50)) != store.getStringValue(key(0))) state.SkipWithError("cascade did not arrive");
}
BENCHMARK(BM_StoreUserChangeThrough50ChainedRules);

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
