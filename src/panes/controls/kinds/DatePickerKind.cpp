/*
 * Keeps four pickers on one moment, which is stored as seconds in text form. Before the build the
 * moment lives in parts.shown.date; build() hands it to the pickers, and from then on readValue()
 * asks the first of them while showValue() sets them all.
 */
#include "panes/controls/kinds/DatePickerKind.h"

#include "panes/controls/PPSPUI.h"
#include "panes/controls/kinds/ControlParts.h"
#include "toolkit/DatePicker.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The label adds a row of 24 to the 179 of the pickers.
double DatePickerKind::height(const ControlDescription& d, int32_t) const { return labelled(d) ? 203 : 179; }

void DatePickerKind::initShown(const PPSPUI& control, ControlParts& parts) const {
    if (auto init = control.description().initialValue()) parts.shown.date = dateFromDateForm(*init);
}

// The pickers are made showing the moment they were to show.
void DatePickerKind::build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const {
    using toolkit::DatePicker;
    using toolkit::Rect;
    const ControlDescription& d = control.description();
    // With H = 203 and R = 24 the fields start at 155; the calendar (0 + 155) and the clock (25 +
    // 130) both end there.
    double X = g.HW + g.P, y = g.H - 24 - g.R;
    struct Picker {
        DatePicker::Style style;
        DatePicker::Elements elements;
        Rect frame;
    };
    const Picker pickers[] = {
        {DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, {X + 46, y, 110, 24}},
        {DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute, {X + 196, y, 95, 24}},
        {DatePicker::Style::ClockAndCalendar, DatePicker::Elements::YearMonthDay, {X + 24, g.H - 179 - g.R, 155, 155}},
        {DatePicker::Style::ClockAndCalendar, DatePicker::Elements::HourMinute, {X + 179, g.H - 154 - g.R, 130, 130}},
    };
    // Either limit may be missing. Both are date forms like the initial value, not plain seconds
    // only.
    auto lo = d.optionalString("min"), hi = d.optionalString("max");
    for (const Picker& s : pickers) {
        auto* p = new DatePicker(s.style, s.elements, &control);
        parts.addView("datePickers", p, s.frame);
        p->setBezeled(true);
        p->setDrawsBackground(true);
        if (lo) p->setMinDate(dateFromDateForm(*lo));
        if (hi) p->setMaxDate(dateFromDateForm(*hi));
        if (parts.shown.date) p->setDateValue(*parts.shown.date);
        if (d.boolFor("isTargetOnlyHidden")) p->hide();
        toolkit::setTargetAction(p, &control, "datePickerAction:");
        parts.datePickers.push_back(p);
    }
}

// While the views wait without a date, a default-constructed Date is stored; if nothing is built
// or awaited, the value stays untouched.
void DatePickerKind::readValue(PPSPUI& control, const ControlParts& parts) const {
    if (!parts.datePickers.empty()) control.setValue(secondsText(parts.datePickers.front()->dateValue()));
    else if (parts.waiting()) control.setValue(secondsText(parts.shown.date.value_or(foundation::Date{})));
}

void DatePickerKind::showValue(PPSPUI&, ControlParts& parts, const std::string& shown) const {
    // The text is read as a number, so a form such as "now" has to pass through defaultValue()
    // first.
    const foundation::Date date{foundation::textDoubleValue(shown)};
    for (auto* p : parts.datePickers) p->setDateValue(date);
    // Kept for build(), as the loop above has no pickers to set yet.
    if (parts.waiting()) parts.shown.date = date;
}

std::string DatePickerKind::defaultValue(const std::string& form) const { return secondsText(dateFromDateForm(form)); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
