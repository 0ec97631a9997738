/*
 * Treats a check box as a choice between two keywords: the control's state 1 stands for the first
 * choice, any other state for the second. initShown() records the starting state, build() makes
 * the widget and icons from it, and readValue() and showValue() then convert between state and
 * stored value. The state is asked of the control and not of the widget, so these conversions also
 * serve while the views still wait. With fewer than two choices they do nothing.
 */
#include "panes/controls/kinds/CheckBoxKind.h"

#include <QCheckBox>

#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The check box is built, or waits to be.
bool present(const ControlParts& parts) { return parts.checkbox || parts.waiting(); }

}  // namespace

// The group's title takes one more row of 24: a two-line label needs 48, or 72 with that title.
double CheckBoxKind::height(const ControlDescription& d, int32_t labelLines) const {
    double L = labelLines;
    return titledInGroup(d) ? 24 * (L + 1) : 24 * L;
}

// Fixed suffixes replace the keyword-based names of ChoiceKind; build() loads its images by the
// same two names, so both places must change together.
std::vector<std::string> CheckBoxKind::iconNames(const ControlDescription& d) const {
    return {d.mainKeyword() + "_True", d.mainKeyword() + "_False"};
}

// The test is against the literal "True", not the first choice's keyword; without an initial value
// the box starts unchecked.
void CheckBoxKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    parts.shown.checked = control.description().initialValue().value_or("") == "True";
    parts.showStateIcon(parts.shown.checked);
}

// The box is made in the state it was to show; the state icons are shown or
// hidden with the other parts once built.
void CheckBoxKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    bool icons = control.isEnableIcon();
    if (icons) {
        parts.icon_true = control.pngImage(control.mainKeyword() + "_True");
        parts.icon_false = control.pngImage(control.mainKeyword() + "_False");
        parts.icon_imageview_true = parts.addImageView("icon_imageview_true", parts.icon_true, {0, g.H - 24 * g.L, 24, 24});
        parts.icon_imageview_false = parts.addImageView("icon_imageview_false", parts.icon_false, {0, g.H - 24 * g.L, 24, 24});
    }
    auto* checkbox = new QCheckBox(QString::fromStdString(g.label), &control);
    parts.checkbox = checkbox;
    // With H = 48 and L = 2 the frame starts at -12 and is 60 high, so it ends at H; its right
    // edge falls on W.
    parts.addView("checkbox", checkbox, {g.P + 24, g.H - 30 * g.L, g.W - 24 - g.P, 30 * g.L});
    // A new button is bordered already.
    toolkit::setControlSize(checkbox, toolkit::ControlSize::Regular);
    // Set before the action is attached, so that the starting state does not reach the control as
    // a click.
    checkbox->setChecked(parts.shown.checked);
    bool transparent = !d.dictionary()["other_controls_ww"].arrayOr().empty() ||
                       !d.dictionary()["onlytitle"].arrayOr().empty();
    if (transparent) toolkit::setTransparent(checkbox, true);
    toolkit::setTargetAction(checkbox, &control, "checkboxAction:");
}

void CheckBoxKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    auto choices = control.description().choices();
    if (present(parts) && choices.size() >= 2)
        control.setValue(control.checkBoxState() == 1 ? choices[0].choice : choices[1].choice);
}

void CheckBoxKind::showValue(PPSPUI& control, ControlParts& parts, const std::string&) const {
    auto choices = control.description().choices();
    if (!present(parts) || choices.size() < 2) return;
    // The state is the logical one, so that the value reads back as written (also with "isInvert").
    const auto& value = control.value();
    // A value that matches neither keyword leaves the state alone; if both keywords are equal, the
    // first wins.
    if (value == choices[0].choice) control.setCheckBoxState(1);
    else if (value == choices[1].choice) control.setCheckBoxState(0);
    // The state icon follows a value given from outside as it follows a click.
    if (control.isEnableIcon()) control.setIconImage(control.checkBoxState() == 1);
}

QWidget* CheckBoxKind::inputView(const ControlParts& parts) const { return parts.checkbox; }

// Unlike the keyword lookup in ChoiceKind, every value other than "True" yields the second text,
// even one that is no keyword.
std::optional<std::string> CheckBoxKind::optionText(const ControlDescription& d, const std::string& value) const {
    auto choices = d.choices();
    if (choices.size() < 2) return std::nullopt;
    return value == "True" ? choices[0].text : choices[1].text;
}

std::optional<std::string> CheckBoxKind::selectedOptionText(const PPSPUI& control, const ControlParts& parts) const {
    auto choices = control.description().choices();
    if (!present(parts) || choices.size() < 2) return std::nullopt;
    return control.checkBoxState() == 1 ? choices[0].text : choices[1].text;
}

void CheckBoxKind::partsShown(PPSPUI& control, ControlParts& parts) const {
    if (control.isEnableIcon() && present(parts)) control.setIconImage(control.checkBoxState() == 1);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
