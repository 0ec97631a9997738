#pragma once
// A numeric field with a stepper beside it, an optional icon before it and a
// description after it; its decimals follow the bounds' decimals.
#include "panes/controls/kinds/TextFieldKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class NumberFieldKind : public TextFieldKind {
public:
    // The stepper takes the number the field shows (typed with a decimal
    // comma or point in the European layouts).
    static void stepperTakesFieldNumber(ControlParts& parts);

    bool placesOwnTitle() const override { return true; }
    std::vector<std::string> iconNames(const ControlDescription& d) const override { return {d.mainKeyword()}; }
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;

private:
    // Whether the field is typed with a decimal comma.
    static bool europe(const ControlParts& parts);
    // The field's kind code for the bounds' decimals.
    static int32_t formatCode(const ControlDescription& d);
    void buildLabels(const ControlDescription& d, ControlParts& parts, const ControlLayout& g, double iconWidth) const;
    void buildDescription(const ControlDescription& d, ControlParts& parts, const ControlLayout& g, double x) const;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
