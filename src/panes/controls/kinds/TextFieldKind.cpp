#include "panes/controls/kinds/TextFieldKind.h"

#include <QPushButton>
#include <algorithm>
#include <climits>

#include "panes/controls/PPSPSecureTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/TextFieldDelegate.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

double TextFieldKind::fieldHeight(const ControlDescription& d) {
    return (titledInGroup(d) ? 48 : 24) + (labelled(d) ? 24 : 0);
}

double TextFieldKind::height(const ControlDescription& d, int32_t) const { return fieldHeight(d); }

void TextFieldKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    bool withButton = d.boolFor("isEnabledButton");
    double x = g.HW + g.P + 24;
    double B = withButton ? 104 : 0;
    double y = g.H - 24 - g.R;
    PPSPTextField* text = secure_ ? new PPSPSecureTextField(&control) : new PPSPTextField(&control);
    parts.text = text;
    parts.addView("text", text, {x, y, g.W - x - 15 - B, 24});
    toolkit::setControlSize(text, toolkit::ControlSize::Regular);
    toolkit::setTargetAction(text, &control, "textAction:");
    text->setKeyword(control.mainKeyword());
    text->setNum(false);
    int64_t maxDigit = d.intFor("max_digit");
    text->setDigit(maxDigit > 0 ? int32_t(std::min<int64_t>(maxDigit, INT32_MAX)) : 256);
    const std::string& kind = d.stringFor("text_type");
    int32_t code = kind == "EMAIL" ? 7 : kind == "ASCII" ? 8 : kind == "NUMOFPAGE" ? 9 : kind == "SPTTEXT" ? 11 : 10;
    text->setUnit(code);
    text->setText(QString::fromStdString(d.initialValue().value_or("")));
    if (d.boolFor("isTargetOnlyHidden")) text->hide();
    if (withButton) {
        parts.button = new QPushButton(QString::fromStdString(control.localizedUI(d.stringFor("button_text"))), &control);
        parts.addView("button", parts.button, {g.W - 115, y, 110, 24});
        toolkit::setBezelStyle(parts.button, toolkit::BezelStyle::Rounded);
        toolkit::setTargetAction(parts.button, &control, "buttonAction:");
    }
}

void TextFieldKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (parts.text) control.setValue(parts.text->text().toStdString());
}

void TextFieldKind::showValue(PPSPUI&, ControlParts& parts, const std::string& shown) const {
    if (!parts.text) return;
    parts.text->setText(QString::fromStdString(shown));
    parts.text->acceptShownText();
}

std::optional<std::string> TextFieldKind::selectedOptionText(const PPSPUI&, const ControlParts& parts) const {
    return parts.text ? std::optional(parts.text->text().toStdString()) : std::nullopt;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
