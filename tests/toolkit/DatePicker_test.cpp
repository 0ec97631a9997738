#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSpinBox>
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
// picker has (a time-only field must not clamp against a date of its own),
// whether the field was made before the moment and bounds or after them.
TEST(DatePicker, TimeFieldShowsTheStoredMomentInLocalTime) {
    ppdetest::ScopedTimeZone zone("Europe/Berlin");
    const double now = 1782900000;  // a summer day, so the offset is two hours
    for (bool madeFirst : {true, false})
        for (double stored : {now + 3600, now + 6 * 86400.0, 1766235600.0 + 86400}) {
            DatePicker time(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute);
            if (madeFirst) time.field();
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
// order the moment and the bounds come in, whether the field was made before
// them or on demand after them, and, when it was given bounds but no moment,
// from the moment it first shows.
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
    for (bool madeFirst : {true, false})
        for (const Case& c : cases) {
            QWidget window;
            auto* picker = new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, &window);
            picker->setGeometry(0, 0, 110, 24);
            if (madeFirst) picker->field();
            c.steps(*picker);
            auto* edit = picker->field();
            ASSERT_NE(edit, nullptr);
            const std::string what = std::string(c.what) + (madeFirst ? ", field made first" : ", field made after");
            if (c.beforeShow) {
                EXPECT_EQ(edit->text().toStdString(), *c.beforeShow) << what;
            }
            window.show();
            EXPECT_EQ(edit->text().toStdString(), c.shown) << what;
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

// A text-field picker makes its field on first need and until then draws
// what the field would show: a window of never-touched pickers looks like
// one whose fields were made, in every state (bounds holding the moment or
// stopping a stepper arrow, disabled), whichever picker was drawn before;
// Tab and Shift-Tab go the same way through both; a first click on the up
// arrow makes the field, focuses it and steps the moment, as on a made field.
TEST(DatePicker, FieldMadeOnFirstNeedLooksAndActsAsOneMadeWithThePicker) {
    ppdetest::ScopedTimeZone zone("Europe/Berlin");
    using E = DatePicker::Elements;
    const foundation::Date lo{1774652400}, hi{1774994400};  // 2026-03-28 00:00 CET, 2026-04-01 00:00 CEST
    struct Case {
        const char* what;
        E elements;
        std::optional<foundation::Date> min, max;
        double moment;
        bool enabled;
        QSize size;
    };
    const Case cases[] = {
        {"a date inside its bounds", E::YearMonthDay, lo, hi, 1774785600, true, {110, 24}},
        {"a wider, taller date without bounds", E::YearMonthDay, {}, {}, 1766235600, true, {150, 28}},
        {"a date held at its minimum", E::YearMonthDay, lo, hi, 1774393200, true, {110, 24}},
        {"a date at its maximum", E::YearMonthDay, lo, hi, 1774994400, true, {110, 24}},
        {"a disabled date", E::YearMonthDay, lo, hi, 1774785600, false, {110, 24}},
        {"a time", E::HourMinute, lo, hi, 1774785600, true, {95, 24}},
        {"a disabled narrower time", E::HourMinute, {}, {}, 1766235600, false, {80, 24}},
    };
    struct Window {
        QWidget window;
        QLineEdit* before = new QLineEdit(&window);
        std::vector<DatePicker*> pickers;
        QLineEdit* after;
        explicit Window(const Case (&cases)[7]) {
            before->setGeometry(0, 0, 100, 24);
            int y = 30;
            for (const Case& c : cases) {
                auto* p = new DatePicker(DatePicker::Style::TextFieldAndStepper, c.elements, &window);
                p->setGeometry(QRect(QPoint(0, y), c.size));
                p->setMinDate(c.min);
                p->setMaxDate(c.max);
                p->setDateValue({c.moment});
                p->setEnabled(c.enabled);
                pickers.push_back(p);
                y += 30;
            }
            after = new QLineEdit(&window);
            after->setGeometry(0, y, 100, 24);
            window.resize(200, y + 30);
        }
    };
    Window untouched(cases), made(cases);
    for (DatePicker* p : made.pickers) ASSERT_NE(p->field(), nullptr);
    untouched.window.show();
    made.window.show();

    EXPECT_EQ(untouched.window.grab().toImage(), made.window.grab().toImage()) << "drawn within their window";
    // Drawn last to first and first to last, so that each untouched one is
    // drawn after pickers of other states.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < std::size(cases); ++k) {
            const size_t i = pass == 0 ? std::size(cases) - 1 - k : k;
            const QImage drawn = untouched.pickers[i]->grab().toImage();
            EXPECT_EQ(drawn, made.pickers[i]->grab().toImage()) << cases[i].what;
            EXPECT_FALSE(untouched.pickers[i]->hasField()) << cases[i].what << ": drawing makes no field";
        }

    // Both in the background, in a palette whose inactive colours are its own.
    QPalette palette = untouched.window.palette();
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(255, 250, 205));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 0, 139));
    palette.setColor(QPalette::Inactive, QPalette::Button, QColor(220, 220, 255));
    for (Window* w : {&untouched, &made}) w->window.setPalette(palette);
    QWidget front;
    front.show();
    front.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(front.isActiveWindow());
    EXPECT_EQ(untouched.window.grab().toImage(), made.window.grab().toImage()) << "drawn in the background";
    front.hide();

    for (Window* w : {&untouched, &made}) {
        w->window.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->window.isActiveWindow());
        // Tab goes through the parts of each enabled field, then on to the
        // next; it reaches the fields in order, then the control after them.
        auto owner = [&](QWidget* f) {
            for (size_t j = 0; j < w->pickers.size(); ++j)
                if (w->pickers[j]->isAncestorOf(f)) return int(j);
            return f == w->after ? 99 : -1;
        };
        std::vector<int> reached;
        w->before->setFocus(Qt::TabFocusReason);
        for (int presses = 0; presses < 30 && QApplication::focusWidget() != w->after; ++presses) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            if (const int o = owner(QApplication::focusWidget()); reached.empty() || reached.back() != o) reached.push_back(o);
        }
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 5, 99})) << (w == &made ? "made" : "untouched");
        std::vector<int> back;
        for (int presses = 0; presses < 30 && QApplication::focusWidget() != w->before; ++presses) {
            QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &backtab);
            if (const int o = owner(QApplication::focusWidget()); back.empty() || back.back() != o) back.push_back(o);
        }
        EXPECT_EQ(back, (std::vector<int>{5, 3, 2, 1, 0, -1})) << (w == &made ? "made" : "untouched");
        EXPECT_EQ(w->pickers[4]->hasField(), w == &made) << "Tab passes a disabled picker by";
    }

    // A first click on the up arrow of the date without bounds: Qt gives the
    // focus to what was under the mouse, then delivers the press there.
    std::vector<double> stepped;
    for (Window* w : {&untouched, &made}) {
        w->window.activateWindow();
        QCoreApplication::processEvents();
        DatePicker* picker = w->pickers[1];
        QStyleOptionSpinBox option;
        option.initFrom(picker);
        option.subControls = QStyle::SC_SpinBoxUp;
        const QPointF up =
            picker->QWidget::style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, picker).center();
        QWidget* under = picker->hasField() ? picker->childAt(up.toPoint()) : picker;
        ASSERT_NE(under, nullptr);
        const QPointF at = under->mapFrom(picker, up);
        QWidget* focus = under;
        while (!(focus->focusPolicy() & Qt::ClickFocus)) focus = focus->parentWidget();
        focus->setFocus(Qt::MouseFocusReason);
        QMouseEvent press(QEvent::MouseButtonPress, at, picker->mapToGlobal(up), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picker->mapToGlobal(up), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(under, &release);
        ASSERT_TRUE(picker->hasField());
        EXPECT_TRUE(picker->field()->hasFocus());
        stepped.push_back(picker->dateValue().secondsSince1970);
    }
    EXPECT_NE(stepped[0], 1766235600) << "the click stepped the moment";
    EXPECT_EQ(stepped[0], stepped[1]);
}

// What else needs the field makes it, shown where the picker is: the mouse
// entering the picker (the field draws its hover), an accessibility client
// asking for the picker's parts, which are then the field's, and a style
// sheet, which styles the field by its class and parents.
TEST(DatePicker, MouseEnteringAccessibilityClientsAndStyleSheetsMakeTheField) {
    struct Case {
        const char* what;
        std::function<void(DatePicker&)> need;
        const char* styleSheet = nullptr;
    };
    const Case cases[] = {
        {"a style sheet applies", [](DatePicker&) {}, "QWidget QDateTimeEdit { color: darkblue; }"},
        {"the mouse enters",
         [](DatePicker& p) {
             QEnterEvent enter(QPointF(5, 5), p.mapToGlobal(QPointF(5, 5)), p.mapToGlobal(QPointF(5, 5)));
             QApplication::sendEvent(&p, &enter);
         }},
        {"an accessibility client asks for the parts",
         [](DatePicker& p) {
             QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(&p);
             ASSERT_NE(picker, nullptr);
             ASSERT_EQ(picker->childCount(), 1);
             EXPECT_EQ(picker->child(0)->object(), p.field());
         }},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* picker = new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute, &window);
        picker->setGeometry(10, 10, 95, 24);
        if (c.styleSheet) window.setStyleSheet(c.styleSheet);
        window.show();
        ASSERT_EQ(picker->hasField(), c.styleSheet != nullptr) << c.what;
        c.need(*picker);
        ASSERT_TRUE(picker->hasField()) << c.what;
        EXPECT_TRUE(picker->field()->isVisible()) << c.what;
        EXPECT_EQ(picker->field()->geometry(), picker->rect()) << c.what;
    }
}

// A widget put right after a picker in the focus chain (a control whose
// views are made later places them so) comes after the picker's field,
// whether the field was made before or after the widget was put there.
TEST(DatePicker, WidgetPutAfterThePickerInTheFocusChainFollowsItsField) {
    for (bool madeFirst : {true, false}) {
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* picker = new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::HourMinute, &window);
        auto* after = new QLineEdit(&window);
        picker->setGeometry(0, 30, 95, 24);
        after->setGeometry(0, 60, 100, 24);
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        if (madeFirst) picker->field();
        auto* late = new QLineEdit(&window);
        late->setGeometry(0, 90, 100, 24);
        late->show();
        QWidget::setTabOrder(picker, late);
        before->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> reached;
        for (int presses = 0; presses < 10 && QApplication::focusWidget() != after; ++presses) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            QWidget* f = QApplication::focusWidget();
            QWidget* o = picker->isAncestorOf(f) ? picker : f;
            if (reached.empty() || reached.back() != o) reached.push_back(o);
        }
        EXPECT_EQ(reached, (std::vector<QWidget*>{picker, late, after})) << (madeFirst ? "made first" : "made by Tab");
    }
}

}  // namespace
