#pragma once
// A column of radio buttons, one row per choice; with value icons the group
// icon shows the PNG of the chosen value.
#include "panes/controls/kinds/ChoiceKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class RadioKind : public ChoiceKind {
public:
    // The group icon shows the PNG of the value, when there is one.
    static void showValueIcon(const PPSPUI& control, ControlParts& parts, const std::string& keyword);

    // Turns the row's cell on or off (in the matrix, or in what it would show).
    static void setCell(ControlParts& parts, int row, bool on);

    double height(const ControlDescription& d, int32_t labelLines) const override;
    bool showsValueIcons() const override { return true; }
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;

protected:
    QWidget* inputView(const ControlParts& parts) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
