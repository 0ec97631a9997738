#pragma once
// A column of radio buttons, one row per choice; with value icons the group
// icon shows the PNG of the chosen value.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class RadioKind : public ControlKind {
public:
    // The group icon shows the PNG of the value, when there is one.
    static void showValueIcon(const PPSPUI& control, ControlParts& parts, const std::string& keyword);

    double height(const ControlDescription& d, int32_t labelLines) const override;
    bool picksAChoice(const ControlDescription&) const override { return true; }
    std::vector<std::string> iconNames(const ControlDescription& d) const override { return choiceIconNames(d); }
    bool showsValueIcons() const override { return true; }
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::vector<std::string>> offeredChoices(const PPSPUI& control, const ControlParts& parts) const override;
    std::optional<std::string> optionText(const ControlDescription& d, const std::string& value) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
