// ppde devicelists: what the device check of the main pane makes of the
// "DeviceList", "StackerInfoList" and "FeederInfoList" data sets.
#include "Command.h"
#include "options/IOTOptionUpdater.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;
using foundation::Array;
using foundation::Value;

namespace {

// A pop-up that only records what the check did to it.
class RecordingPopup : public ppde::IOTPopup {
public:
    // Reports no current choice, so the check runs as if nothing were selected in the pop-up.
    std::optional<std::string> currentOptionKeyword() const override { return std::nullopt; }
    void replaceItems(const Array& items) override { replaced = items; }
    void removeItems(const std::vector<std::string>& keywords) override {
        // Appends, so keywords from several calls add up, whereas replaceItems keeps only its
        // latest list.
        for (auto& k : keywords) removed.emplace_back(k);
    }
    void setHidden(bool h) override { hidden = h; }
    void selectOptionKeyword(const std::string&) override {}
    void selectDefault() override {}
    bool reapplyPrintOptionValue() override { return false; }

    // Starts as shown: a pop-up the check never touches is reported as visible.
    bool hidden = false;
    Array removed;
    // Unset until replaceItems is called, which keeps "never replaced" apart from "replaced with
    // an empty list".
    std::optional<Array> replaced;
};

// A hidden pop-up reports an empty "removed" list even if keywords were recorded for it.
foundation::Dictionary finishing(const RecordingPopup& p) {
    return foundation::Dictionary{{"shown", !p.hidden}, {"removed", p.hidden ? Array{} : p.removed}};
}

}  // namespace

PPDE_COMMAND(devicelists, "devicelists", "[--device-list FILE] [--stacker-list FILE] [--feeder-list FILE]") {
    Args args(words, {"--device-list", "--stacker-list", "--feeder-list"});
    if (!args.ok() || !args.positional().empty()) return usage("devicelists", args.error());
    // An entry stays unset when its option is not given, which differs from a file holding an
    // empty array. The indexes follow the order of options below.
    std::optional<Value> lists[3];
    const char* options[3] = {"--device-list", "--stacker-list", "--feeder-list"};
    for (int i = 0; i < 3; ++i) {
        auto path = args.value(options[i]);
        if (!path) continue;
        auto value = readValueFile(*path);
        if (!value) return fail(value.error());
        if (!value->isArray()) return fail(*path + ": the list must be an array of entries");
        lists[i] = std::move(*value);
    }

    RecordingPopup staple, punch, fold, offset, outputTray, inputSlot;
    // Pop-ups and lists are matched by position, so their order here decides which result each one
    // records.
    IOTOptionUpdater::updateDeviceControls({&staple, &punch, &fold, &offset, &outputTray, &inputSlot}, lists[0],
                                           lists[1], lists[2]);
    foundation::Dictionary out;
    out.set("staple", finishing(staple));
    out.set("punch", finishing(punch));
    out.set("fold", finishing(fold));
    out.set("offset", foundation::Dictionary{{"shown", !offset.hidden}});
    // An empty Value means the check left the items alone; an empty array means it replaced them
    // with none.
    out.set("outputTray", outputTray.replaced ? Value(*outputTray.replaced) : Value());
    out.set("inputSlot", inputSlot.replaced ? Value(*inputSlot.replaced) : Value());
    printJson(out);
    return 0;
}
