#pragma once
// A slider over the choices (one tick labelled per choice) or over a number
// range, with optional end icons and end texts.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SliderKind : public ControlKind {
public:
    double height(const ControlDescription& d, int32_t labelLines) const override;
    // A slider over choices; one over a number range takes any number in it.
    bool picksAChoice(const ControlDescription& d) const override { return d.hasChoices(); }
    std::vector<std::string> iconNames(const ControlDescription& d) const override;
    // The tick labels stand below the control's height.
    double spaceBelow() const override { return 24; }
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::vector<std::string>> offeredChoices(const PPSPUI& control, const ControlParts& parts) const override;

private:
    void buildIcons(const PPSPUI& control, ControlParts& parts, const ControlLayout& g) const;
    void buildTicks(const PPSPUI& control, ControlParts& parts, const ControlLayout& g, double sliderWidth) const;
    void buildEndTexts(const PPSPUI& control, ControlParts& parts, const ControlLayout& g) const;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
