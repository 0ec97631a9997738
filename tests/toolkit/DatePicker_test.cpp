#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "toolkit/DatePicker.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using ppde::toolkit::DatePicker;

std::string localHourMinute(double seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &parts);
    return text;
}

// The time field shows the stored moment in local time, whatever bounds the
// picker has (a time-only field must not clamp against a date of its own).
TEST(DatePicker, TimeFieldShowsTheStoredMomentInLocalTime) {
    ppdetest::ScopedTimeZone zone("Europe/Berlin");
    const double now = 1782900000;  // a summer day, so the offset is two hours
    for (double stored : {now + 3600, now + 6 * 86400.0, 1766235600.0 + 86400}) {
        DatePicker time(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute);
        time.setMinDate(foundation::Date{now});
        time.setMaxDate(foundation::Date{now + 7 * 86400.0});
        time.setDateValue(foundation::Date{stored});
        auto* edit = time.field();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text().toStdString(), localHourMinute(stored)) << std::fixed << stored;
        EXPECT_EQ(time.dateValue().secondsSince1970, stored);
    }
}

// The date field shows the picker's moment held inside its bounds, whichever
// order the moment and the bounds come in, and, when it was given bounds but
// no moment, from the moment it first shows.
TEST(DatePicker, DateFieldShowsTheMomentInsideItsBounds) {
    ppdetest::ScopedTimeZone zone("Europe/Berlin");  // the bounds lie either side of the change to summer time
    const foundation::Date lo{1774652400}, hi{1774994400};  // 2026-03-28 00:00 CET, 2026-04-01 00:00 CEST
    auto bounds = [&](DatePicker& p) {
        p.setMinDate(lo);
        p.setMaxDate(hi);
    };
    struct Case {
        const char* what;
        std::function<void(DatePicker&)> steps;
        std::optional<std::string> beforeShow;  // none: nothing to read before the field shows
        std::string shown;
    };
    const Case cases[] = {
        {"a moment inside", [&](DatePicker& p) { bounds(p); p.setDateValue({1774785600}); }, "2026/03/29", "2026/03/29"},
        {"a moment before the minimum", [&](DatePicker& p) { bounds(p); p.setDateValue({1774393200}); }, "2026/03/28", "2026/03/28"},
        {"the moment first, then the bounds", [&](DatePicker& p) { p.setDateValue({1774393200}); bounds(p); }, "2026/03/28", "2026/03/28"},
        {"the maximum moved past a held-back moment",
         [&](DatePicker& p) {
             bounds(p);
             p.setDateValue({1775426400});  // 2026-04-06, after the maximum
             p.setMaxDate(foundation::Date{1775426400 + 86400.0});
         },
         "2026/04/06", "2026/04/06"},
        {"bounds and no moment", bounds, std::nullopt, "2026/03/28"},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* picker = new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, &window);
        picker->setGeometry(0, 0, 110, 24);
        c.steps(*picker);
        auto* edit = picker->field();
        ASSERT_NE(edit, nullptr);
        if (c.beforeShow) {
            EXPECT_EQ(edit->text().toStdString(), *c.beforeShow) << c.what;
        }
        window.show();
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.what;
    }
}

// A day stepped in the date field keeps the time of day on the clock, also
// across the night the clocks go forward: the moment moves 23 hours.
TEST(DatePicker, DaySteppedAcrossTheChangeToSummerTimeKeepsTheClockTime) {
    ppdetest::ScopedTimeZone zone("Europe/Berlin");
    QWidget window;
    auto* picker = new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, &window);
    picker->setGeometry(0, 0, 110, 24);
    picker->setDateValue({1774695600});  // 2026-03-28 12:00 CET
    window.show();
    auto* edit = picker->field();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(edit, &up);
    EXPECT_EQ(edit->text().toStdString(), "2026/03/29");
    EXPECT_EQ(picker->dateValue().secondsSince1970, 1774778400);  // 2026-03-29 12:00 CEST
    EXPECT_EQ(localHourMinute(picker->dateValue().secondsSince1970), "12:00");
}

// The calendar is made when its picker first shows: from then on it shows
// the picker's moment and bounds, a day clicked in it is picked, and Tab
// reaches it between the controls made before and after its picker.
TEST(DatePicker, CalendarMadeOnFirstShowActsAsMadeWithThePicker) {
    ppdetest::ScopedTimeZone zone("UTC");
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* picker = new DatePicker(DatePicker::Style::ClockAndCalendar, DatePicker::Elements::YearMonthDay, &window);
    auto* after = new QLineEdit(&window);
    picker->setGeometry(0, 30, 155, 155);
    picker->setMinDate(foundation::Date{1766016000});    // 2025-12-18
    picker->setMaxDate(foundation::Date{1767139200});    // 2025-12-31
    picker->setDateValue(foundation::Date{1766235600});  // 2025-12-20 13:00
    int picks = 0;
    QObject::connect(picker, &DatePicker::picked, [&] { ++picks; });
    window.show();

    auto* calendar = picker->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->geometry(), picker->rect());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 12, 20));
    EXPECT_EQ(calendar->minimumDate(), QDate(2025, 12, 18));
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 12, 31));

    emit calendar->clicked(QDate(2025, 12, 24));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(picker->dateValue().secondsSince1970, 1766235600 + 4 * 86400.0);  // the time of day is kept
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 12, 24));

    std::vector<QWidget*> order;
    for (QWidget* w = before; order.size() < 64; w = w->nextInFocusChain()) {
        order.push_back(w);
        if (w == after) break;
    }
    auto days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(order.back(), after);
    EXPECT_NE(std::find(order.begin(), order.end(), days), order.end()) << "Tab reaches the calendar before the next control";

    window.hide();
    window.show();
    EXPECT_EQ(picker->findChildren<QCalendarWidget*>().size(), 1u) << "made once";
}

}  // namespace
