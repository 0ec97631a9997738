#pragma once
// A date picker showing one moment: as a text field with stepper, or
// graphically (a calendar for the date elements, a clock for the time ones).
//
// The text field is made when it is first needed: when the picker takes the
// focus (Tab, a click), the mouse enters it or presses on it, an
// accessibility client asks for its parts, a caller asks for field(), or the
// picker shows under a style sheet or to a screen reader. Until then the
// picker draws what the field would show, and stands in the focus chain
// where the field will stand; once made, the field is its focus proxy.
#include <optional>

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QDateTimeEdit;
class QCalendarWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct DateFieldState;

class PPDE_EXPORT DatePicker : public QWidget {
    Q_OBJECT
public:
    enum class Style { TextFieldAndStepper, ClockAndCalendar };
    enum class Elements { YearMonthDay, HourMinute };

    DatePicker(Style style, Elements elements, QWidget* parent = nullptr);

    Style style() const { return style_; }
    Elements elements() const { return elements_; }
    void setBezeled(bool on) { bezeled_ = on; }
    bool isBezeled() const { return bezeled_; }
    void setDrawsBackground(bool on);
    bool drawsBackground() const { return drawsBackground_; }

    void setDateValue(foundation::Date date);
    foundation::Date dateValue() const { return date_; }
    void setMinDate(std::optional<foundation::Date> date);
    void setMaxDate(std::optional<foundation::Date> date);
    std::optional<foundation::Date> minDate() const { return min_; }
    std::optional<foundation::Date> maxDate() const { return max_; }

    // What a user does: picks the moment (kept inside the bounds), which sends the action.
    void userPick(foundation::Date date);

    // The text field, made if it is not yet (nullptr for the graphical style).
    QDateTimeEdit* field();
    bool hasField() const { return edit_ != nullptr; }

signals:
    void picked();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent* event) override;

private:
    foundation::Date clamped(foundation::Date d) const;
    void show_();
    void placeInFocusChain(QWidget* part);
    void makeField(Qt::FocusReason handOver);
    DateFieldState fieldState() const;
    bool passToField(QEvent* event);
    Style style_;
    Elements elements_;
    bool bezeled_ = false;
    bool drawsBackground_ = false;
    bool syncing_ = false;
    bool passing_ = false;           // an event is being passed to the field (left unhandled, it comes back up)
    bool takeNextPress_ = false;     // a press gave the picker the focus and made the field
    QPointer<QWidget> pressedPart_;  // the part of the field a press the picker took went to
    foundation::Date date_;
    std::optional<foundation::Date> min_, max_;
    QDateTimeEdit* edit_ = nullptr;  // made on first need
    QLocale calendarLocale_;
    QCalendarWidget* calendar_ = nullptr;  // made when first shown
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
