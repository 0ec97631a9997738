/*
 * Lays out a text field, plain or secure, whose text lives in one of two places: in the widget
 * once build has made it, or in parts.shown while the control waits for that. initShown fills the
 * waiting text and build copies it into the new widget. Reading and showing go through fieldText
 * and showFieldText, which pick the place that counts at that moment.
 */
#include "panes/controls/kinds/TextFieldKind.h"

#include <QPushButton>
#include <algorithm>
#include <climits>

#include "panes/controls/PPSPSecureTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Label.h"
#include "toolkit/TextFieldDelegate.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The longest text a field holds (a longer one is cut, as QLineEdit cuts it).
constexpr int kFieldMaxLength = 32767;

}  // namespace

double TextFieldKind::fieldHeight(const ControlDescription& d) {
    // The input row takes 24, or 48 with the group's title row, and a label adds 24 more: a
    // labelled field titled in its group is 72 high, a bare one 24.
    return (titledInGroup(d) ? 48 : 24) + (labelled(d) ? 24 : 0);
}

bool TextFieldKind::hasField(const ControlParts& parts) { return parts.text || parts.waiting(); }

QString TextFieldKind::fieldText(const ControlParts& parts) { return parts.text ? parts.text->text() : parts.shown.text; }

void TextFieldKind::showFieldText(ControlParts& parts, const QString& text) {
    if (parts.text) {
        parts.text->setText(text);
        parts.text->acceptShownText();
        return;
    }
    // No widget exists yet to cut the text, so it is cut here.
    parts.shown.text = text.left(kFieldMaxLength);
    parts.shown.textAccepted = true;
}

double TextFieldKind::height(const ControlDescription& d, int32_t) const { return fieldHeight(d); }

void TextFieldKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    parts.shown.text = QString::fromStdString(control.description().initialValue().value_or("")).left(kFieldMaxLength);
}

bool TextFieldKind::buildHidesInput(const ControlDescription& d) const { return d.boolFor("isTargetOnlyHidden"); }

// The field is made with the text it was to show.
void TextFieldKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    bool withButton = d.boolFor("isEnabledButton");
    double x = g.HW + g.P + 24;
    double B = withButton ? 104 : 0;
    double y = g.H - 24 - g.R;
    PPSPTextField* text = secure_ ? new PPSPSecureTextField(&control) : new PPSPTextField(&control);
    // From here on fieldText reads the widget instead of parts.shown, so the kept text has to be
    // copied in below before the value is read.
    parts.text = text;
    // With a button the field ends at g.W - 119 and the button starts at g.W - 115, which leaves a
    // gap of 4.
    parts.addView("text", text, {x, y, g.W - x - 15 - B, 24});
    toolkit::setControlSize(text, toolkit::ControlSize::Regular);
    toolkit::setTargetAction(text, &control, "textAction:");
    text->setKeyword(control.mainKeyword());
    text->setNum(false);
    int64_t maxDigit = d.intFor("max_digit");
    // Zero or less falls back to 256, and a value beyond INT32_MAX is capped before the cast
    // narrows it.
    text->setDigit(maxDigit > 0 ? int32_t(std::min<int64_t>(maxDigit, INT32_MAX)) : 256);
    const std::string& kind = d.stringFor("text_type");
    int32_t code = kind == "EMAIL" ? 7 : kind == "ASCII" ? 8 : kind == "NUMOFPAGE" ? 9 : kind == "SPTTEXT" ? 11 : 10;
    text->setUnit(code);
    // A field is made empty; laying the same text out again would change nothing.
    if (text->text() != parts.shown.text) text->setText(parts.shown.text);
    // Replays an acceptance that showFieldText could only note while the field waited; it comes
    // after setText because it applies to the shown text.
    if (parts.shown.textAccepted) text->acceptShownText();
    if (d.boolFor("isTargetOnlyHidden")) text->hide();
    if (withButton) {
        parts.button = new QPushButton(QString::fromStdString(control.localizedUI(d.stringFor("button_text"))), &control);
        parts.addView("button", parts.button, {g.W - 115, y, 110, 24});
        // A new button has the rounded bezel already.
        toolkit::setTargetAction(parts.button, &control, "buttonAction:");
    }
}

void TextFieldKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (hasField(parts)) control.setValue(fieldText(parts).toStdString());
}

void TextFieldKind::showValue(PPSPUI&, ControlParts& parts, const std::string& shown) const {
    if (hasField(parts)) showFieldText(parts, QString::fromStdString(shown));
}

std::optional<std::string> TextFieldKind::selectedOptionText(const PPSPUI&, const ControlParts& parts) const {
    // An empty field still gives a text, the empty one; none means there is no field at all.
    return hasField(parts) ? std::optional(fieldText(parts).toStdString()) : std::nullopt;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
