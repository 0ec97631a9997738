/*
 * Sets an option view to a value through its own widget, so the change travels the way a person's
 * would. apply takes the first widget the view has, in a fixed order, and hands over to the helper
 * for that kind. A failed helper returns an error that begins with the view's main keyword.
 */
#include "panel/PanelUserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

namespace {

// The item is looked up by the value it represents, not by its title. A value not offered and an
// item that refuses the choice give different errors.
Result<bool> choosePopupItem(PPSPUI* control, const std::string& value) {
    int index = toolkit::indexOfItemWithRepresentedObject(control->popupButton, foundation::Value(value));
    if (index < 0) return Error{control->mainKeyword() + " offers no \"" + value + "\""};
    if (!toolkit::userSelectItem(control->popupButton, index))
        return Error{control->mainKeyword() + ": \"" + value + "\" cannot be chosen now"};
    return true;
}

// A check box has two values; a click turns it to the other one.
Result<bool> clickCheckBox(PPSPUI* control, const std::string& value) {
    // No click when the value is already set, since a click would turn the box away from it.
    if (control->getStringValue() == value) return true;
    if (!toolkit::userClick(control->checkbox)) return Error{control->mainKeyword() + " cannot be clicked now"};
    if (control->getStringValue() == value) return true;
    // Neither state is the value, so a second click restores the first: asked for "X" while "Off",
    // the box goes "On", then "Off".
    toolkit::userClick(control->checkbox);
    return Error{control->mainKeyword() + " offers no \"" + value + "\""};
}

Result<bool> clickRadioCell(PPSPUI* control, const std::string& value) {
    const auto& keys = control->options_key;
    // The index in options_key is also the matrix row, so both must keep the same order.
    for (size_t row = 0; row < keys.size(); ++row) {
        if (keys[row] != value) continue;
        if (!control->radioButtonMatrix->userClickCell(int(row)))
            return Error{control->mainKeyword() + ": \"" + value + "\" cannot be chosen now"};
        return true;
    }
    return Error{control->mainKeyword() + " offers no \"" + value + "\""};
}

Result<bool> typeText(PPSPUI* control, const std::string& value) {
    QLineEdit* field = control->text;
    if (!field->isEnabled()) return Error{control->mainKeyword() + " cannot be edited now"};
    field->setText(QString::fromStdString(value));
    // setText alone does not count as an edit by the user; sending the action commits the text.
    toolkit::sendAction(field);
    return true;
}

}  // namespace

Result<bool> PanelUserInput::apply(PPSPUI* control, const std::string& value) {
    if (!control) return Error{"no control"};
    if (control->popupButton) return choosePopupItem(control, value);
    if (control->checkbox) return clickCheckBox(control, value);
    if (control->radioButtonMatrix) return clickRadioCell(control, value);
    if (control->text) return typeText(control, value);
    return Error{control->mainKeyword() + " is not a control a script can set"};
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
