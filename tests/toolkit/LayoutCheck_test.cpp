// The layout check on small windows: what a person would see cut off or
// drawn over another control is reported, what only looks so from the frames (hidden controls, an empty
// container wider than its column, a check box frame taller than its row) is not.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/DatePicker.h"
#include "toolkit/ElidingPopUp.h"
#include "toolkit/LayoutCheck.h"

using namespace ppde::toolkit;

namespace {

const QString kLong = "A title far too long for the little room it was given";

// build fills an empty window of 400 by 300 that the test owns; each control needs a parent in it
// to be shown and freed with it.
struct Case {
    const char* name;
    std::function<void(QWidget* window)> build;
    const char* expected;  // a part of the one message expected, or nullptr for none
};

// A case that expects a message must lead to exactly one, so its frames break a single rule. A
// cut-off label that also ran into a neighbour would fail on the count.
const Case kCases[] = {
    {"label that fits", [](QWidget* w) { (new QLabel("Tray", w))->setGeometry(10, 10, 200, 20); }, nullptr},
    {"label cut off", [](QWidget* w) { (new QLabel(kLong, w))->setGeometry(10, 10, 60, 20); }, "the text needs"},
    {"two-line label in one line's height",
     [](QWidget* w) { (new QLabel("First line\nSecond line", w))->setGeometry(10, 10, 200, 16); }, "of height"},
    {"button cut off", [](QWidget* w) { (new QPushButton(kLong, w))->setGeometry(10, 10, 80, 28); }, "the title needs"},
    {"check box cut off", [](QWidget* w) { (new QCheckBox(kLong, w))->setGeometry(10, 10, 80, 30); }, "the title needs"},
    {"check box taller than its row",
     [](QWidget* w) {
         // The box runs from -6 to 24 in a row 24 high, so 6 pixels of its frame lie above the
         // row. Mark and title are drawn at mid-height and stay visible.
         auto* row = new QWidget(w);
         row->setGeometry(0, 10, 300, 24);
         (new QCheckBox("Offset", row))->setGeometry(24, -6, 200, 30);
     },
     nullptr},
    {"pop-up item without room for the arrow",
     [](QWidget* w) {
         // Adding items to an empty pop-up selects the first, so only the short A is showing; the
         // message has to come from the long item in the list.
         auto* popup = new QComboBox(w);
         popup->addItems({"A", kLong});
         popup->setGeometry(10, 10, 120, 24);
     },
     "widest item"},
    {"pop-up that cuts long items short",
     [](QWidget* w) {
         auto* popup = new ElidingPopUp(10, w);
         popup->addItems({"A", kLong});
         popup->setGeometry(10, 10, 120, 24);
     },
     nullptr},
    {"control beyond its column",
     [](QWidget* w) {
         // The pop-up reaches from 40 to 180, 30 past the column's edge yet well inside the
         // window, so comparing it with the window alone would miss this.
         auto* column = new QWidget(w);
         column->setGeometry(0, 0, 150, 100);
         (new QComboBox(column))->setGeometry(40, 10, 140, 24);
     },
     "cut off by"},
    {"hidden control beyond its column",
     [](QWidget* w) {
         auto* column = new QWidget(w);
         column->setGeometry(0, 0, 150, 100);
         auto* popup = new QComboBox(column);
         popup->setGeometry(40, 10, 140, 24);
         // An explicit hide outlasts the showing of the parent window, so the pop-up stays unseen
         // during the check.
         popup->hide();
     },
     nullptr},
    {"empty container wider than its column, its label inside",
     [](QWidget* w) {
         auto* column = new QWidget(w);
         column->setGeometry(0, 0, 150, 100);
         auto* child = new QWidget(column);
         // The child spans 75 to 225 and is cut at 150, and the label's frame with it. The word
         // starts at the left and ends within the 75 pixels that remain, so nothing readable is
         // lost.
         child->setGeometry(75, 0, 150, 72);
         (new QLabel("Side", child))->setGeometry(0, 0, 150, 20);
     },
     nullptr},
    {"label text past the window's edge",
     [](QWidget* w) { (new QLabel("Right", w))->setGeometry(380, 10, 100, 20); }, "cut off by the window"},
    {"tab titles that do not fit",
     [](QWidget* w) {
         auto* tabs = new QTabWidget(w);
         for (int i = 0; i < 4; ++i) tabs->addTab(new QWidget, kLong);
         tabs->setGeometry(0, 0, 400, 200);
     },
     "tab titles need"},
    {"texts drawn over one another",
     [](QWidget* w) {
         (new QLabel("Density", w))->setGeometry(24, 10, 200, 20);
         (new QLabel("Lighter", w))->setGeometry(12, 18, 100, 20);
     },
     "overlaps"},
    {"texts in neighbouring rows", [](QWidget* w) {
         (new QLabel("Density", w))->setGeometry(24, 10, 200, 20);
         (new QLabel("Lighter", w))->setGeometry(24, 34, 100, 20);
     },
     nullptr},
    {"controls inside a titled box",
     [](QWidget* w) {
         // The label and button lie wholly within the frame of their box, which must not count as
         // an overlap.
         auto* box = new QGroupBox("Job ticket", w);
         box->setGeometry(10, 10, 300, 200);
         (new QLabel("lp command:", box))->setGeometry(12, 30, 120, 20);
         (new QPushButton("Copy", box))->setGeometry(180, 28, 80, 28);
     },
     nullptr},
    {"texts drawn over one another inside a titled box",
     [](QWidget* w) {
         // Positions count from the box: the labels cover 40 to 60 and 48 to 68 and share 12
         // pixels of height. The pair is to be reported once, with no further message for the box
         // around them.
         auto* box = new QGroupBox("Job ticket", w);
         box->setGeometry(10, 10, 300, 200);
         (new QLabel("Density", box))->setGeometry(24, 40, 200, 20);
         (new QLabel("Lighter", box))->setGeometry(12, 48, 100, 20);
     },
     "overlaps"},
    {"text box without a scroll bar to the rest",
     [](QWidget* w) {
         auto* box = new QPlainTextEdit("one\ntwo\nthree\nfour\nfive", w);
         // The default policy, kept in the next case, shows a bar when the text is taller than the
         // box; forced off, nothing tells the reader that lines are missing.
         box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         box->setGeometry(10, 10, 200, 40);
     },
     "no scroll bar shows"},
    {"text box that scrolls to the rest",
     [](QWidget* w) {
         auto* box = new QPlainTextEdit("one\ntwo\nthree\nfour\nfive", w);
         box->setGeometry(10, 10, 200, 60);
     },
     nullptr},
    {"date field not yet made, too narrow for its date",
     [](QWidget* w) {
         (new DatePicker(DatePicker::Style::TextFieldAndStepper, DatePicker::Elements::YearMonthDay, w))
             ->setGeometry(10, 10, 60, 24);
     },
     "the date needs"},
    {"window larger than the screen", [](QWidget* w) { w->resize(1400, 300); }, "larger than the screen"},
};

class LayoutCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheckCase, ReportsWhatAPersonSeesCutOff) {
    const Case& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    // The controls go in while the window is still hidden, since Qt does not by itself show a
    // child added to a visible parent.
    c.build(&window);
    auto problems = checkWindowLayout(&window);
    if (!c.expected) {
        EXPECT_TRUE(problems.empty()) << problems.front().widget << ": " << problems.front().message;
        return;
    }
    // When the count is wrong but not zero there are at least two problems, so problems[1] exists
    // and names the extra one.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[1].widget + ": " + problems[1].message);
    EXPECT_NE(problems[0].message.find(c.expected), std::string::npos) << problems[0].message;
    EXPECT_FALSE(window.isVisible()) << "the window is hidden again after the check";
}

INSTANTIATE_TEST_SUITE_P(Widgets, LayoutCheckCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "label that fits" becomes label_that_fits. Two case names that
                             // differ only in punctuation would clash.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A calendar must show its seven days, named in the language the user reads.
TEST(LayoutCheck, CalendarShowsItsDaysInTheUsersLanguage) {
    QWidget window;
    window.resize(400, 300);
    auto* calendar = new QCalendarWidget(&window);
    calendar->setLocale(QLocale(QLocale::German));
    // This is too small for seven day columns, and German differs from the fr-FR of the limits, so
    // two messages come, the size before the language.
    calendar->setGeometry(0, 0, 100, 100);
    LayoutLimits limits;
    limits.language = "fr-FR";
    auto problems = checkWindowLayout(&window, limits);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].message.find("to show all seven days"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[1].message.find("the user reads French"), std::string::npos) << problems[1].message;

    calendar->setLocale(QLocale(QLocale::French));
    // The minimum size hint depends on the day names, so it is read after the change to French.
    calendar->setGeometry(0, 0, calendar->minimumSizeHint().width(), calendar->minimumSizeHint().height());
    EXPECT_TRUE(checkWindowLayout(&window, limits).empty());
}

}  // namespace
