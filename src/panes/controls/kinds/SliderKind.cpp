/*
 * Runs a slider in one of two modes: over a numeric range, or over a list of choices where the
 * position is the choice's index. initShown works out the first position and keeps it in
 * parts.shown until build makes the slider, sets its bounds and ticks, and only then moves it
 * there. readValue and showValue convert between position and value, using the record as long as
 * there is no slider. Both forms take their bounds from boundsOf, so a position set early fits the
 * slider made later.
 */
#include "panes/controls/kinds/SliderKind.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "foundation/TextEncoding.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/Label.h"
#include "toolkit/Slider.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The bounds the build gives the slider: the choices' indexes, else the
// description's range.
std::pair<double, double> boundsOf(const ControlDescription& d) {
    size_t n = d.choiceCount();
    // Five choices give the range 0 to 4, one position for each; a single choice gives 0 to 0.
    if (n > 0) return {0, double(n - 1)};
    return {d.has("min") ? double(d.intFor("min")) : 0, d.has("max") ? double(d.intFor("max")) : 100};
}

// A value as the slider keeps it: inside its bounds.
double kept(const ControlDescription& d, double v) {
    auto [lo, hi] = boundsOf(d);
    // std::clamp requires its lower bound not to exceed the upper one, so the two are ordered
    // first in case the description gives them reversed.
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

// The slider is built, or waits to be.
bool present(const ControlParts& parts) { return parts.slider || parts.waiting(); }

double sliderValue(const ControlParts& parts) { return parts.slider ? parts.slider->doubleValue() : parts.shown.sliderValue; }

}  // namespace

double SliderKind::height(const ControlDescription& d, int32_t) const { return labelled(d) ? 48 : 24; }

std::vector<std::string> SliderKind::iconNames(const ControlDescription& d) const {
    std::vector<std::string> names;
    // Absent or empty keys are left out, so the result has between zero and three names.
    for (const char* key : {"icon", "min_icon", "max_icon"})
        if (!d.stringFor(key).empty()) names.push_back(d.stringFor(key));
    return names;
}

void SliderKind::buildIcons(const PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    if (!control.isEnableIcon()) return;
    const ControlDescription& d = control.description();
    QImage single = d.has("icon") ? PPSPUI::getIconImage(control.pngPath(d.stringFor("icon"))) : QImage();
    // A single icon excludes the pair at the ends. If it is not named or its image is null, the
    // minimum and maximum icons are tried instead.
    if (!single.isNull()) {
        parts.icon_imageview_slider = parts.addImageView("icon_imageview_slider", single, {24, g.H - 42, 24, 24});
        return;
    }
    parts.max_icon = PPSPUI::getIconImage(control.pngPath(d.stringFor("max_icon")));
    parts.min_icon = PPSPUI::getIconImage(control.pngPath(d.stringFor("min_icon")));
    if (!parts.max_icon.isNull())
        parts.icon_imageview_slider_max =
            parts.addImageView("icon_imageview_slider_max", parts.max_icon, {g.W - 49, g.H - 42, 24, 24});
    if (!parts.min_icon.isNull())
        parts.icon_imageview_slider_min = parts.addImageView("icon_imageview_slider_min", parts.min_icon, {24, g.H - 42, 24, 24});
}

void SliderKind::buildTicks(const PPSPUI& control, ControlParts& parts, const ControlLayout& g, double sliderWidth) const {
    const ControlDescription& d = control.description();
    // The slider is used without a check, so build has to create it before calling this.
    toolkit::Slider* slider = parts.slider;
    auto choices = d.choices();
    const auto [lo, hi] = boundsOf(d);
    slider->setMinValue(lo);
    slider->setMaxValue(hi);
    // The value comes after the ticks: build gives the one the control shows.
    if (choices.empty()) {
        slider->setNumberOfTickMarks(10);
        return;
    }
    size_t n = choices.size();
    slider->setNumberOfTickMarks(int(n));
    // One choice has no spacing to divide (the layout rule would divide by zero).
    double s = n > 1 ? std::trunc((sliderWidth - 13) / double(n - 1)) : 0;
    // For a slider 400 points wide and four choices, s is trunc(387 / 3) = 129, which puts the
    // labels at 48, 177, 306 and 435. Cutting to whole points keeps the labels on whole
    // coordinates.
    for (size_t i = 0; i < n; ++i) {
        std::string label = control.localizedUI(choices[i].text);
        // A label of a single UTF-16 unit gets a space in front, which moves it slightly to the
        // right.
        if (foundation::utf16Length(label) == 1) label = " " + label;
        QLabel* tick = parts.addLabel("sliderLavelTextArray", label, {48 + double(i) * s, g.H - 67.2, 100, 20});
        parts.sliderLavelTextArray.push_back(tick);
    }
}

void SliderKind::buildEndTexts(const PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    const ControlDescription& d = control.description();
    const std::string font = "Helvetica Neue";
    if (d.has("min_icon_text")) {
        std::string t = control.localizedUI(d.stringFor("min_icon_text"));
        // The label's width follows the measured text, with 5 points to spare.
        double w = toolkit::textWidth(t, font, 15, true);
        parts.sliderStartLavelText =
            parts.addLabel("sliderStartLavelText", t, {g.P + 12, g.H - 33.6, w + 5, 20}, false, toolkit::ControlSize::Mini);
        toolkit::setLabelAlignment(parts.sliderStartLavelText, toolkit::TextAlignment::Left);
    }
    if (d.has("max_icon_text")) {
        std::string t = control.localizedUI(d.stringFor("max_icon_text"));
        double w = toolkit::textWidth(t, font, 15, true);
        // Starting at g.W - w - 5 with a width of w + 5, the label ends exactly at the right edge
        // g.W.
        parts.sliderEndLavelText =
            parts.addLabel("sliderEndLavelText", t, {g.W - w - 5, g.H - 33.6, w + 5, 20}, false, toolkit::ControlSize::Mini);
        toolkit::setLabelAlignment(parts.sliderEndLavelText, toolkit::TextAlignment::Right);
    }
}

// The value and the choice keywords the build gives the slider.
void SliderKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    const ControlDescription& d = control.description();
    auto choices = d.choices();
    auto init = d.initialValue();
    // The keywords are appended and not replaced, so a second run on the same parts would list
    // each one twice.
    for (const auto& c : choices) parts.options_key.push_back(c.choice);
    if (choices.empty()) {
        // Without an initial value the slider starts at 50, moved inside the range: bounds of 0
        // and 20 give 20. An initial value is read as a whole number.
        parts.shown.sliderValue = kept(d, init ? double(foundation::textIntValue(*init)) : 50);
        return;
    }
    parts.shown.sliderValue = 0;
    if (!init) return;
    auto it = std::find(parts.options_key.begin(), parts.options_key.end(), *init);
    // The keyword's place in the list is the position. An unknown initial value leaves the slider
    // at 0, the first choice.
    if (it != parts.options_key.end()) parts.shown.sliderValue = kept(d, double(it - parts.options_key.begin()));
}

// The slider is made at the value it was to show.
void SliderKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    buildIcons(control, parts, g);
    parts.slider = new toolkit::Slider(&control);
    double sliderWidth = g.W - 97;
    parts.addView("slider", parts.slider, {48, g.H - 50, sliderWidth, 30});
    toolkit::setTargetAction(parts.slider, &control, "sliderAction:");
    buildTicks(control, parts, g, sliderWidth);
    parts.slider->setAllowsTickMarkValuesOnly(true);
    // The position is set after bounds, ticks and the tick-only rule, so it is not judged by the
    // slider's starting range. It is skipped when the slider already stands there.
    if (parts.slider->doubleValue() != parts.shown.sliderValue) parts.slider->setDoubleValue(parts.shown.sliderValue);
    buildEndTexts(control, parts, g);
}

std::optional<std::vector<std::string>> SliderKind::offeredChoices(const PPSPUI& control, const ControlParts& parts) const {
    // Only a slider over choices has options to offer; a plain range answers with no list.
    if (!present(parts) || !control.description().hasChoices()) return std::nullopt;
    return choiceKeywords(control.description());
}

void SliderKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (!present(parts)) return;
    auto choices = control.description().choices();
    if (choices.empty()) {
        control.setValue(foundation::numberText(sliderValue(parts)));
        return;
    }
    // The position is cut to a whole index, so 2.9 reads as 2. One outside the choices leaves the
    // control's value unchanged.
    int pos = int(sliderValue(parts));
    if (pos >= 0 && size_t(pos) < choices.size()) control.setValue(choices[size_t(pos)].choice);
}

void SliderKind::showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const {
    if (!present(parts)) return;
    const ControlDescription& d = control.description();
    // The record has no bounds of its own, so the number is clamped here before it is kept.
    auto set = [&](double v) {
        if (parts.slider) parts.slider->setDoubleValue(v);
        else parts.shown.sliderValue = kept(d, v);
    };
    auto choices = d.choices();
    // Over a range the text passed in is the number to show; over choices that text is ignored and
    // the control's value is looked up.
    if (choices.empty()) {
        set(foundation::textDoubleValue(shown));
        return;
    }
    const auto& value = control.value();
    // A value that matches no choice leaves the slider where it is, and among equal keywords the
    // last index remains.
    for (size_t i = 0; i < choices.size(); ++i)
        if (value && choices[i].choice == *value) set(double(i));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
