#pragma once
// A date picker showing one moment: as a text field with stepper, or
// graphically (a calendar for the date elements, a clock for the time ones).
#include <optional>

#include <QLocale>
#include <QWidget>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QDateTimeEdit;
class QCalendarWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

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

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent* event) override;

private:
    foundation::Date clamped(foundation::Date d) const;
    void show_();
    void placeInFocusChain(QWidget* part);
    Style style_;
    Elements elements_;
    bool bezeled_ = false;
    bool drawsBackground_ = false;
    bool syncing_ = false;
    bool editShowsDate_ = false;  // the field has been given the moment (and bounds) once
    foundation::Date date_;
    std::optional<foundation::Date> min_, max_;
    QDateTimeEdit* edit_ = nullptr;
    QLocale calendarLocale_;
    QCalendarWidget* calendar_ = nullptr;  // made when first shown
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
