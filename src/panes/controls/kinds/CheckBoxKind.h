#pragma once
// A check box whose label is its title; its first choice is the checked
// value, its second the unchecked one ("isInvert" swaps the box's state).
#include "panes/controls/kinds/ChoiceKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class CheckBoxKind : public ChoiceKind {
public:
    double height(const ControlDescription& d, int32_t labelLines) const override;
    std::vector<std::string> iconNames(const ControlDescription& d) const override;
    bool placesOwnTitle() const override { return true; }
    bool showsValueIcons() const override { return true; }
    double groupIconY(const ControlLayout& g) const override { return g.H - 24 * g.L; }
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::string> optionText(const ControlDescription& d, const std::string& value) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;
    void partsShown(PPSPUI& control, ControlParts& parts) const override;

protected:
    QWidget* inputView(const ControlParts& parts) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
