/*
 * Lays out and runs a numeric input row: a text field, a stepper that mirrors its number, and
 * labels around them. Before the views exist, text and stepper number live in parts.shown;
 * initShown fills that record, build hands it to the new views, and from then on the views are
 * read instead. The bounds' decimals choose both the field's format code and the stepper's step.
 * The control's value keeps a decimal point, so readValue and showValue swap point and comma at
 * the edge when the field is European. Whenever the text changes in showValue, the stepper is set
 * again from it.
 */
#include "panes/controls/kinds/NumberFieldKind.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "foundation/Localized.h"
#include "foundation/TextEncoding.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Label.h"
#include "toolkit/Stepper.h"
#include "toolkit/TextFieldDelegate.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

std::string replaced(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// Digits after "."; -1 for a text without ".".
int decimalsOf(const std::string& s) {
    size_t p = s.find('.');
    // For "12.50" the point is at 2 and the size is 5, so the result is 5 - 2 - 1 = 2. A text
    // ending in its point gives 0, which is not the same as -1.
    return p == std::string::npos ? -1 : int(s.size() - p - 1);
}

// Digits after "." of a bound; a bound without "." has none.
int boundDecimals(const std::optional<std::string>& bound) {
    if (!bound) return 0;
    int d = decimalsOf(*bound);
    return d < 0 ? 0 : d;
}

bool hasPoint(const std::optional<std::string>& bound) { return bound && bound->find('.') != std::string::npos; }

// The field's format code and the stepper's step for the bounds' decimals.
std::pair<int32_t, double> formatFor(const std::optional<std::string>& lo, const std::optional<std::string>& hi) {
    // The finer bound decides: "0.5" and "10.25" have 1 and 2 decimals, so the result is code 4
    // with step 0.01. Three or more decimals share code 5, and without a point in either bound the
    // step is 1.
    if (!hasPoint(lo) && !hasPoint(hi)) return {0, 1};
    int decimals = std::max(boundDecimals(lo), boundDecimals(hi));
    if (decimals >= 3) return {5, 0.001};
    if (decimals == 2) return {4, 0.01};
    return {3, 0.1};
}

}  // namespace

void NumberFieldKind::buildLabels(const ControlDescription&, ControlParts& parts, const ControlLayout& g, double I) const {
    if (!g.label.empty()) {
        if (g.HW > 0 && !g.headTitle.empty())
            parts.headTitleText = parts.addLabel("headTitleText", g.headTitle, {I + g.P + 24, g.H - 24, g.HW, 20});
        parts.titleText = parts.addLabel("titleText", g.label, {g.HW + g.P + 24 + I, g.H - 24, g.W - 24 - g.P - g.HW, 20});
    }
    if (g.HW > 0) parts.headText = parts.addLabel("headText", g.headText, {I + g.P + 24, g.H - 24 - g.R, g.HW, 20});
}

void NumberFieldKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    // The base part runs first, because the stepper's number is read from the text it leaves in
    // the record.
    TextFieldKind::initShown(control, parts);
    // The stepper takes the field's own reading of its first text.
    parts.shown.stepperValue = foundation::textDoubleValue(parts.shown.text.toStdString());
}

// The field and the stepper are made with what they were to show.
void NumberFieldKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    bool icons = control.isEnableIcon();
    // The 48 points are reserved whenever icons are enabled, even if the image turns out null, so
    // the columns do not depend on the image.
    double I = icons ? 48 : 0;
    if (icons) {
        QImage image = control.pngImage(control.mainKeyword());
        if (!image.isNull()) {
            parts.icon_group = image;
            parts.icon_imageview_group = parts.addImageView("icon_imageview_group", image, {24, g.H - 48, 48, 48});
        }
    }
    buildLabels(d, parts, g, I);

    std::optional<std::string> lo = d.optionalString("min"), hi = d.optionalString("max");
    // The field is sized for the longer bound: "-10" and "1000" give 7 * 4 + 14 = 42 points. With
    // either bound absent there is nothing to measure and 100 is used.
    double FW = (lo && hi) ? 7.0 * double(std::max(foundation::utf16Length(*lo), foundation::utf16Length(*hi))) + 14 : 100;
    auto [code, step] = formatFor(lo, hi);
    double minValue = lo ? foundation::textDoubleValue(*lo) : 0;
    double maxValue = hi ? foundation::textDoubleValue(*hi) : 0;

    // Frames count upwards from the bottom: g.H - 24 is the title row, and the input row lies g.R
    // below it.
    double x = g.HW + g.P + I + 24, y = g.H - 24 - g.R;
    auto* text = new PPSPTextField(&control);
    parts.text = text;
    parts.addView("text", text, {x, y, FW, 24});
    toolkit::setControlSize(text, toolkit::ControlSize::Regular);
    toolkit::setTargetAction(text, &control, "textAction:");
    text->setKeyword(control.mainKeyword());
    text->setNum(true);
    toolkit::setTextFieldDelegate(text, &control);
    // The text it was to show is written below: a number written in the
    // code's format first would only be laid out and replaced.
    text->setUnitKeepingText(code);
    text->setMax(maxValue);
    text->setMin(minValue);
    // The recorded text goes in after the format code and bounds, and acceptance comes last
    // because it concerns the text then shown.
    if (text->text() != parts.shown.text) text->setText(parts.shown.text);
    if (parts.shown.textAccepted) text->acceptShownText();

    auto* stepper = new toolkit::Stepper(&control);
    parts.stepper = stepper;
    parts.addView("stepper", stepper, {x + FW, y, 24, 24});
    // Range and step are set before the value, so the recorded number arrives at a stepper that
    // already has its final bounds.
    stepper->setMinValue(minValue);
    stepper->setMaxValue(maxValue);
    stepper->setIncrement(step);
    stepper->setAutorepeat(true);
    stepper->setValueWraps(false);
    stepper->setDoubleValue(parts.shown.stepperValue);
    toolkit::setTargetAction(stepper, &control, "stepperAction:");

    buildDescription(d, parts, g, x + FW + 24);
}

// The description after the stepper; "%@" stand for the bounds.
void NumberFieldKind::buildDescription(const ControlDescription& d, ControlParts& parts, const ControlLayout& g,
                                       double dx) const {
    // Needs parts.text, which is used below without a check, so build calls this only after making
    // the field.
    if (!d.has("desc_text")) return;
    std::optional<std::string> lo = d.optionalString("min"), hi = d.optionalString("max");
    std::string desc = d.stringFor("desc_text");
    // Both bounds must be present and not empty to be filled in, the lower one first; otherwise
    // the text is used as it stands.
    if (desc.find("%@") != std::string::npos && lo && hi && !lo->empty() && !hi->empty())
        desc = foundation::formatText(desc, {*lo, *hi});
    if (parts.text->isEurope()) desc = replaced(desc, '.', ',');
    parts.descText = parts.addLabel("descText", desc, {dx, g.H - 24 - g.R, g.W - dx, 24}, false, toolkit::ControlSize::Small);
}

void NumberFieldKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (!hasField(parts)) return;
    std::string t = fieldText(parts).toStdString();
    // A typed "2,5" is stored as "2.5", so the stored value does not depend on the layout;
    // showValue turns it back.
    if (europe(parts)) t = replaced(t, ',', '.');
    control.setValue(t);
}

// A number is shown in the field's format when its decimals differ from what
// the field shows; the stepper follows the field.
void NumberFieldKind::showValue(PPSPUI& control, ControlParts& parts, const std::string& v) const {
    if (!hasField(parts)) return;
    std::string shown = v;
    // With "1.50" in the field, "2.25" has the same two decimals and is shown unchanged, while "2"
    // has no point and is formatted first. Before the build the format code comes from the bounds,
    // as it does in build.
    if (decimalsOf(fieldText(parts).toStdString()) != decimalsOf(v)) {
        double number = foundation::textDoubleValue(v);
        shown = parts.text ? parts.text->formatNumber(number) : PPSPTextField::formatNumber(number, formatCode(control.description()));
    }
    if (europe(parts)) shown = replaced(shown, '.', ',');
    showFieldText(parts, QString::fromStdString(shown));
    // Must follow the writing of the text, since the stepper's number is read back from the field.
    stepperTakesFieldNumber(parts);
}

void NumberFieldKind::stepperTakesFieldNumber(ControlParts& parts) {
    // Needs either both views or a record still waiting for its build; with only one of the views
    // there is no pair to bring into line.
    if (!(parts.stepper && parts.text) && !parts.waiting()) return;
    std::string t = fieldText(parts).toStdString();
    double own = foundation::textDoubleValue(t);
    // The text is read as typed and again with commas as points, and the reading farther from zero
    // wins. If "2,5" is read as 2 the first time, the second reading gives 2.5 and replaces it; on
    // a tie the first stays.
    if (europe(parts)) {
        double withPoint = foundation::textDoubleValue(replaced(t, ',', '.'));
        if (std::fabs(withPoint) > std::fabs(own)) own = withPoint;
    }
    if (parts.stepper) parts.stepper->setDoubleValue(own);
    else parts.shown.stepperValue = own;
}

bool NumberFieldKind::europe(const ControlParts& parts) {
    // Before the field exists the first language decides, so the record is written with the same
    // kind of decimal sign as the reading expects.
    return parts.text ? parts.text->isEurope() : firstLanguageIsEuropean();
}

int32_t NumberFieldKind::formatCode(const ControlDescription& d) {
    return formatFor(d.optionalString("min"), d.optionalString("max")).first;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
