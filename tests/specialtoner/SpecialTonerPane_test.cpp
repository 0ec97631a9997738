// The special-toner pane as the panel loads it: sections, swatches and the
// file dialogs that write the chosen file into the option.
#include <QColor>
#include <QLabel>
#include <QTabWidget>

#include "specialtoner/TonerFixture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetest {
namespace {

using Fixture = TonerFixture;

// A missing box and a box without the property both give an invalid colour, so callers can compare
// without a null check.
QColor swatchOf(QWidget* box) { return box ? box->property("swatchColor").value<QColor>() : QColor(); }

TEST_F(Fixture, SectionButtonsActAsOneRadioGroup) {
    auto* tabs = part<QTabWidget>("_tabView");
    auto* basic = part<QAbstractButton>("_tabBasic");
    auto* front = part<QAbstractButton>("_tabFront");
    auto* back = part<QAbstractButton>("_tabBack");
    ASSERT_TRUE(tabs && basic && front && back);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // With the tab bar hidden, the three buttons are the visible way to change section.
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(basic->text().toStdString(), text("Basic"));

    // One click and the state expected after it. The steps build on each other, so their order
    // matters.
    struct Step {
        QAbstractButton* pressed;
        int shown;
        bool basicOn, frontOn, backOn;
    } steps[] = {
        {front, 1, false, true, false},
        {front, 1, false, true, false},  // pressing the section shown keeps it
        {back, 2, false, false, true},
        {basic, 0, true, false, false},
    };
    // All three buttons are checked after each click, which catches a button that stays on beside
    // the new one. The repeated front step catches one that toggles itself off.
    for (const auto& s : steps) {
        ASSERT_TRUE(ppde::toolkit::userClick(s.pressed));
        EXPECT_EQ(tabs->currentIndex(), s.shown) << s.pressed->text().toStdString();
        EXPECT_EQ(basic->isChecked(), s.basicOn);
        EXPECT_EQ(front->isChecked(), s.frontOn);
        EXPECT_EQ(back->isChecked(), s.backOn);
    }
}

TEST_F(Fixture, ColourReplacementGroupStaysHidden) {
    for (const char* side : {"Front", "Back"}) {
        const std::string s = side;
        // The part must exist and be hidden. Testing the pointer first turns a missing part into a
        // failed check instead of a null dereference.
        for (const std::string& name : {"_boxColorReplace" + s, "_textFieldColorReplace" + s, "_tabViewColorSpace" + s})
            EXPECT_TRUE(part(name) && part(name)->isHidden()) << name;
        for (const std::string& key :
             {"SpTonerColorReplaceTolerance" + s, "SpTonerColorReplaceSpace" + s, "SpTonerColorReplace" + s})
            EXPECT_TRUE(control(key) && control(key)->isHidden()) << key;
    }
    // The pane's other option views are bound and shown.
    EXPECT_FALSE(control("SpTonerPatternNameFront")->isHidden());
}

// The swatch follows the values a restored setting brings, each side alone;
// components beyond their range or not numbers stay inside the colour's range.
TEST_F(Fixture, SwatchesFollowTheColourValues) {
    struct Case {
        const char* name;
        foundation::Dictionary values;
        QColor front;
        // Kept apart from the colour because the comparison converts both sides to RGB, where a
        // CMYK red and an RGB red could look the same.
        bool frontIsCmyk;
    };
    // In the clamped row 300 is held at 255, -5 at 0, and the text "blue" counts as 0, which gives
    // the same pure red as the first row.
    const Case cases[] = {
        {"rgb red",
         {{"SpTonerColorReplaceSpaceFront", "Rgb"}, {"SpTonerColorReplaceRedFront", "255"},
          {"SpTonerColorReplaceGreenFront", "0"}, {"SpTonerColorReplaceBlueFront", "0"}},
         QColor::fromRgbF(1, 0, 0), false},
        {"cmyk red",
         {{"SpTonerColorReplaceSpaceFront", "Cmyk"}, {"SpTonerColorReplaceCyanFront", "0"},
          {"SpTonerColorReplaceMagentaFront", "100"}, {"SpTonerColorReplaceYellowFront", "100"},
          {"SpTonerColorReplaceBlackFront", "0"}},
         QColor::fromCmykF(0, 1, 1, 0), true},
        {"clamped",
         {{"SpTonerColorReplaceSpaceFront", "Rgb"}, {"SpTonerColorReplaceRedFront", "300"},
          {"SpTonerColorReplaceGreenFront", "-5"}, {"SpTonerColorReplaceBlueFront", "blue"}},
         QColor::fromRgbF(1, 0, 0), false},
    };
    auto* frontBox = part("_boxColorReplaceFront");
    auto* backBox = part("_boxColorReplaceBack");
    for (const auto& c : cases) {
        // The values are restored first and the pane is then told that it will show, so the swatch
        // is read after both steps.
        mgr().restorePrintOptionValues(&c.values);
        mgr().paneControllerOfBundleName("SpecialTonerPanePlugIn")->willShow();
        const QColor shown = swatchOf(frontBox);
        EXPECT_EQ(shown.isValid(), c.front.isValid()) << c.name;
        if (!c.front.isValid()) continue;
        EXPECT_EQ(shown.spec() == QColor::Cmyk, c.frontIsCmyk) << c.name;
        EXPECT_EQ(shown.toRgb(), c.front.toRgb()) << c.name;
    }

    // A change of one back component recolours the back swatch only.
    const foundation::Dictionary bothRgb{{"SpTonerColorReplaceSpaceFront", "Rgb"}, {"SpTonerColorReplaceSpaceBack", "Rgb"}};
    mgr().restorePrintOptionValues(&bothRgb);
    mgr().paneControllerOfBundleName("SpecialTonerPanePlugIn")->willShow();
    // Taken after the restore, so that any later difference could only come from the change to the
    // back side.
    const QColor frontBefore = swatchOf(frontBox);
    ASSERT_TRUE(takes("SpTonerColorReplaceBlueBack", "200"));
    EXPECT_EQ(swatchOf(backBox).blue(), 200);
    EXPECT_EQ(swatchOf(frontBox), frontBefore);
}

// Each calibration dialog lists its side's files ("contains": "12" is for
// both); OK stores the chosen name, Cancel and OK without a row change nothing.
TEST_F(Fixture, CalibrationDialogsListTheirSideAndStoreTheChoice) {
    struct Case {
        const char* keyword;
        std::vector<std::string> rows;
    } cases[] = {
        {"SpTonerCalibrationFront", {"Clear_Front_2026-12.cal", "White_BothSides_2026-11.cal"}},
        {"SpTonerCalibrationBack", {"Clear_Back_2026-12.cal", "White_BothSides_2026-11.cal"}},
    };
    for (const auto& c : cases) {
        // Remembered so that the check after Cancel compares with the real earlier value, whatever
        // it was.
        const std::string before = value(c.keyword);
        std::vector<std::string> shown;
        press(c.keyword, [&](QWidget* dialog) {
            ASSERT_TRUE(click(dialog, "_updateButton"));
            shown = column(dialog, 0);
            // A row is selected before cancelling, so there is a choice that Cancel has to throw
            // away.
            ASSERT_TRUE(selectRow(dialog, 1));
            click(dialog, "_cansel");
        });
        EXPECT_EQ(shown, c.rows) << c.keyword;
        EXPECT_EQ(value(c.keyword), before) << "Cancel changed " << c.keyword;

        // The list is kept between openings; OK needs a row.
        presenter_->clear();
        // This time the update button is not pressed: the rows must already be there from the
        // first opening.
        press(c.keyword, [&](QWidget* dialog) {
            EXPECT_EQ(column(dialog, 0), c.rows);
            // Clears any row selected on opening, so the first OK has nothing to store. It raises
            // the alert and leaves the dialog open, and the second OK, with row 0 selected, stores
            // the name.
            dialog->findChild<QTableWidget*>()->clearSelection();
            click(dialog, "_ok");
            ASSERT_TRUE(selectRow(dialog, 0));
            click(dialog, "_ok");
        });
        // The presenter was cleared before this opening, so the list holds just the alert from the
        // OK without a row.
        EXPECT_EQ(alertTitles(), std::vector<std::string>{text("FILE_NON_SELECT_MSG")});
        EXPECT_EQ(value(c.keyword), c.rows[0]);
    }
}

TEST_F(Fixture, PatternDialogShowsNameCommentAndTime) {
    std::vector<std::vector<std::string>> columns;
    press("ImpSpTonerPatternNameBack", [&](QWidget* dialog) {
        click(dialog, "_updateButton");
        // The three columns are copied while the dialog is open and compared after it has closed.
        for (int c = 0; c < 3; ++c) columns.push_back(column(dialog, c));
        selectRow(dialog, 2);
        click(dialog, "_ok");
    });
    // The sizes are asserted first because the checks below index into the columns, up to row 2.
    ASSERT_EQ(columns.size(), 3u);
    ASSERT_EQ(columns[0].size(), 4u);
    EXPECT_EQ(columns[0][0], "ClearGloss_Full.tif");
    EXPECT_FALSE(columns[1][0].empty());
    EXPECT_FALSE(columns[2][0].empty());
    // The stored value is the name from the first column of the chosen row, not its comment or
    // time.
    EXPECT_EQ(value("ImpSpTonerPatternNameBack"), columns[0][2]);
    // Front and back are separate options, so a choice for the back must leave the front empty.
    EXPECT_EQ(value("ImpSpTonerPatternNameFront"), "");
}

}  // namespace
}  // namespace ppdetest
