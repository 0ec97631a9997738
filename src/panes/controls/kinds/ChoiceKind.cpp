/*
 * Answers for the choice-based kinds by handing the description to ControlKind's static helpers,
 * asking inputView() only for the offered choices.
 */
#include "panes/controls/kinds/ChoiceKind.h"

#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::vector<std::string> ChoiceKind::iconNames(const ControlDescription& d) const { return choiceIconNames(d); }

std::optional<std::vector<std::string>> ChoiceKind::offeredChoices(const PPSPUI& control, const ControlParts& parts) const {
    // None means no view exists or is awaited; a description without choices gives an empty list
    // instead.
    if (!inputView(parts) && !parts.waiting()) return std::nullopt;
    return choiceKeywords(control.description());
}

std::optional<std::string> ChoiceKind::optionText(const ControlDescription& d, const std::string& value) const {
    return textOfChoice(d, value);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
