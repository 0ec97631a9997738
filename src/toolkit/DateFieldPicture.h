#pragma once
// What a date picker's text field shows, drawn before the field exists.
//
// A date or time field is a QDateTimeEdit, one of the dearest widgets to
// make; most date controls are built in panes nobody opens, or shown and
// never touched. Their pickers draw one shared, hidden field per format,
// given the picker's moment, bounds, size and looks for the time of the
// drawing, and make a field of their own only when a person or a caller
// needs one. Being the same widget drawn the same way, the picture is the
// field's own.
#include <optional>

#include <QDateTime>

class QDateTimeEdit;
class QPainter;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct DateFieldState {
    bool dateElements = true;  // a year-month-day field, else an hour-minute one
    QDateTime moment;
    std::optional<QDateTime> min, max;
};

// A new field of the format `dateElements` names, not yet showing a moment.
QDateTimeEdit* makeDateField(bool dateElements, QWidget* parent);

// Gives `field` the moment and bounds of `state`, as a picker's own field is given them.
void showInDateField(QDateTimeEdit* field, const DateFieldState& state);

// Draws with `painter`, begun on `picker` in its paint event, what a field
// of the picker's size, looks and enabling would show for `state`.
void drawDateField(QPainter& painter, const QWidget& picker, const DateFieldState& state);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
