// Reads arbitrary bytes as a server data set (a property list, or JSON as
// the tools take it) and runs the main pane's device check on it as the
// device list, the stacker list and the feeder list, alone and all three at
// once: no crash, no hang, whatever the entries hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Json.h"
#include "foundation/Log.h"
#include "options/IOTOptionUpdater.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Array;
using foundation::Value;

namespace {

// A pop-up that keeps the items it is given, as the pane's pop-ups do, and
// starts with a selection the check may have to move.
class Popup : public ppde::IOTPopup {
public:
    std::optional<std::string> currentOptionKeyword() const override { return selected_; }
    void replaceItems(const Array& items) override { items_ = items; }
    void removeItems(const std::vector<std::string>& keywords) override {
        if (selected_ && std::find(keywords.begin(), keywords.end(), *selected_) != keywords.end()) selected_.reset();
    }
    void setHidden(bool) override {}
    void selectOptionKeyword(const std::string& keyword) override { selected_ = keyword; }
    void selectDefault() override { selected_ = "None"; }
    bool reapplyPrintOptionValue() override { return false; }

private:
    Array items_;
    std::optional<std::string> selected_ = std::string("Tray1");
};

void check(const std::optional<Value>& devices, const std::optional<Value>& stackers,
           const std::optional<Value>& feeders) {
    Popup staple, punch, fold, offset, outputTray, inputSlot;
    IOTOptionUpdater::updateDeviceControls({&staple, &punch, &fold, &offset, &outputTray, &inputSlot}, devices,
                                                 stackers, feeders);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = foundation::readValue(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!value) return 0;
    check(*value, std::nullopt, std::nullopt);
    check(std::nullopt, *value, std::nullopt);
    check(std::nullopt, std::nullopt, *value);
    check(*value, *value, *value);
    return 0;
}
