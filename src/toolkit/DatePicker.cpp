#include "toolkit/DatePicker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "foundation/Preferences.h"
#include "foundation/ScopeGuard.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

// Moments are shown in the local time zone, as the system's pickers do.
QDateTime toQt(foundation::Date d) {
    // Years 1 to 9999; anything beyond (or not a number) is kept at the ends.
    double s = std::isnan(d.secondsSince1970) ? 0 : std::clamp(d.secondsSince1970, -62135596800.0, 253402300799.0);
    d.secondsSince1970 = s;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(d.secondsSince1970 * 1000)));
}

foundation::Date fromQt(const QDateTime& t) { return {double(t.toMSecsSinceEpoch()) / 1000.0}; }

// The builder gives the calendar a square of 155 points: seven day columns
// fit there without week numbers and in a smaller font, with the day names
// of the user's language, as single letters where the short names would make
// the calendar wider than its square.
void makeCompact(QCalendarWidget* calendar, const QLocale& locale) {
    constexpr int kSquare = 155;
    calendar->setLocale(locale);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QFont font = calendar->font();
    font.setPointSizeF(font.pointSizeF() * 0.75);
    calendar->setFont(font);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    if (calendar->minimumSizeHint().width() > kSquare)
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The month and year above the days ("Dezember 2026" with its arrows) in a smaller font still.
    if (auto* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar");
        bar && calendar->minimumSizeHint().width() > kSquare) {
        font.setPointSizeF(font.pointSizeF() * 0.85);
        bar->setFont(font);
        // The calendar keeps the size it measured with the bar's old font
        // until its own font changes; it must measure the bar as drawn.
        QEvent fontChange(QEvent::FontChange);
        QCoreApplication::sendEvent(calendar, &fontChange);
    }
}

}  // namespace

DatePicker::DatePicker(Style style, Elements elements, QWidget* parent)
    : QWidget(parent), style_(style), elements_(elements) {
    if (style_ == Style::TextFieldAndStepper) {
        // A field made from a date (or a time) starts with the locale's date
        // (or time) format instead of its longer date-and-time one, which is
        // cheaper to read; the format set next replaces it either way.
        edit_ = elements_ == Elements::YearMonthDay ? new QDateTimeEdit(QDate(2000, 1, 1), this)
                                                    : new QDateTimeEdit(QTime(0, 0), this);
        edit_->setDisplayFormat(elements_ == Elements::YearMonthDay ? "yyyy/MM/dd" : "HH:mm");
        connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
            if (syncing_) return;
            // The field edits one part of the moment; the other part is kept.
            QDateTime now = toQt(date_);
            QDateTime next = elements_ == Elements::YearMonthDay ? QDateTime(t.date(), now.time())
                                                                 : QDateTime(now.date(), t.time());
            userPick(fromQt(next));
        });
    } else if (elements_ == Elements::YearMonthDay) {
        // The days are named in the language of the moment the picker is made.
        const auto& languages = foundation::Preferences::preferredLanguages();
        calendarLocale_ = QLocale(QString::fromStdString(languages.empty() ? "en" : languages.front()));
    }
    // A field is given the picker's moment when the moment is first set or
    // the picker first shows, not here: every change of a local date-time
    // field asks the C library for the time zone (a file check each time when
    // TZ is not set), and the builder sets the bounds and the moment right
    // after making the picker.
}

// A calendar loads its style's arrow icons and measures itself when made,
// which is most of the cost of a date control; most controls are built in
// panes that are never shown (other panes, a headless print), so the
// calendar is made when the picker first shows.
void DatePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (edit_ && !editShowsDate_) show_();
    if (style_ != Style::ClockAndCalendar || elements_ != Elements::YearMonthDay || calendar_) return;
    calendar_ = new QCalendarWidget(this);
    makeCompact(calendar_, calendarLocale_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) {
        userPick(fromQt(QDateTime(day, toQt(date_).time())));
    });
    calendar_->setGeometry(rect());
    placeInFocusChain(calendar_);
    show_();
    calendar_->show();
}

// Tab reaches the calendar right after the controls made before its picker,
// as it would had the calendar been made with the picker.
void DatePicker::placeInFocusChain(QWidget* part) {
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(this, part);
    setFocusPolicy(own);
}

void DatePicker::setDrawsBackground(bool on) {
    drawsBackground_ = on;
    setAutoFillBackground(on);
}

foundation::Date DatePicker::clamped(foundation::Date d) const {
    if (min_ && d.secondsSince1970 < min_->secondsSince1970) d = *min_;
    if (max_ && d.secondsSince1970 > max_->secondsSince1970) d = *max_;
    return d;
}

void DatePicker::setDateValue(foundation::Date date) {
    date_ = date;
    show_();
}

// Bounds given before the field shows a moment go in with the moment.
void DatePicker::setMinDate(std::optional<foundation::Date> date) {
    min_ = date;
    if (!edit_ || editShowsDate_) show_();
}

void DatePicker::setMaxDate(std::optional<foundation::Date> date) {
    max_ = date;
    if (!edit_ || editShowsDate_) show_();
}

void DatePicker::userPick(foundation::Date date) {
    if (!isEnabled()) return;
    date_ = clamped(date);
    show_();
    emit picked();
}

// Shows the moment on the inner widgets without sending the action.
void DatePicker::show_() {
    // The clock draws from the moment itself; a picker without fields (the
    // clock, a calendar not yet made) has nothing to convert.
    if (!edit_ && !calendar_) {
        update();
        return;
    }
    auto syncing = foundation::ScopeGuard::change(syncing_, true);
    QDateTime t = toQt(date_);
    if (edit_) {
        // The moment goes in before the bounds: bounds that leave the field's
        // old moment outside would otherwise make it show the bound first, a
        // second rewrite of its text. The old bounds may have held the moment
        // back, so it goes in again after them (a moment the field already
        // holds costs little).
        edit_->setDateTime(t);
        // A time-only field keeps a date of its own, so bounds given as
        // moments would clamp the shown time against the wrong day (a time
        // an hour after the minimum came out as the minimum). The picker
        // keeps a user's pick inside the bounds itself.
        if (elements_ == Elements::YearMonthDay && (min_ || max_)) {
            if (min_) edit_->setMinimumDateTime(toQt(*min_));
            if (max_) edit_->setMaximumDateTime(toQt(*max_));
            edit_->setDateTime(t);
        }
        editShowsDate_ = true;
    }
    if (calendar_) {
        if (min_) calendar_->setMinimumDate(toQt(*min_).date());
        if (max_) calendar_->setMaximumDate(toQt(*max_).date());
        calendar_->setSelectedDate(t.date());
    }
    update();
}

void DatePicker::resizeEvent(QResizeEvent*) {
    if (edit_) edit_->setGeometry(rect());
    if (calendar_) calendar_->setGeometry(rect());
}

// The clock: a dial with hour and minute hands.
void DatePicker::paintEvent(QPaintEvent*) {
    if (style_ != Style::ClockAndCalendar || elements_ != Elements::HourMinute) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double side = std::min(width(), height()) - 4;
    QPointF c(width() / 2.0, height() / 2.0);
    p.drawEllipse(c, side / 2, side / 2);
    QTime t = toQt(date_).time();
    auto hand = [&](double fraction, double length) {
        double a = fraction * 2 * M_PI - M_PI / 2;
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * length);
    };
    hand((t.hour() % 12 + t.minute() / 60.0) / 12.0, side * 0.28);
    hand(t.minute() / 60.0, side * 0.42);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
