#pragma once
// A date and a time field with their calendar and clock; every picker shows
// the one moment, stored as whole seconds since 1970.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class DatePickerKind : public ControlKind {
public:
    // The pickers do not answer for the control's enabled and shown state.
    bool hasInputControl() const override { return false; }
    double height(const ControlDescription& d, int32_t labelLines) const override;
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    // A date form ("now", "now-3600", seconds) becomes seconds.
    std::string defaultValue(const std::string& form) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
