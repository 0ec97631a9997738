#pragma once
// What the kinds whose value is one of the description's choices (pop-up,
// radio rows, check box) share: they pick a choice, offer the choices' keywords
// once their input view is built (or waits to be), name a choice's text by its keyword, and
// show a value icon per choice.
#include "panes/controls/kinds/ControlKind.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class ChoiceKind : public ControlKind {
public:
    bool picksAChoice(const ControlDescription&) const override { return true; }
    std::vector<std::string> iconNames(const ControlDescription& d) const override;
    std::optional<std::vector<std::string>> offeredChoices(const PPSPUI& control, const ControlParts& parts) const override;
    std::optional<std::string> optionText(const ControlDescription& d, const std::string& value) const override;

protected:
    // The input view the build made for the kind; null before a build.
    virtual QWidget* inputView(const ControlParts& parts) const = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
