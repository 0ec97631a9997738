#pragma once
// A pop-up button over the description's choices or the items a pane gives it
// at run time; single items can be disabled by the rules.
#include "panes/controls/kinds/ChoiceKind.h"

class QImage;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PopupKind : public ChoiceKind {
public:
    // Fills the pop-up (or, before the build, what it would show) with the
    // run-time items, else with the description's choices.
    static void fillItems(const PPSPUI& control, ControlParts& parts);
    // The selected item's index, -1 when none.
    static int selectedIndex(ControlParts& parts);
    static void setItemIcon(ControlParts& parts, int index, const QImage& icon);

    double height(const ControlDescription& d, int32_t labelLines) const override;
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::vector<std::string>> offeredChoices(const PPSPUI& control, const ControlParts& parts) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;
    void enableChoices(PPSPUI& control, ControlParts& parts, const foundation::Dictionary& states) const override;

protected:
    QWidget* inputView(const ControlParts& parts) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
