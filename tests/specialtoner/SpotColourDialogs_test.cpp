// The plate-replacement editor and the spot-colour library dialog it opens.
#include <QColor>
#include <QMetaObject>
#include <algorithm>

#include "specialtoner/TonerFixture.h"

namespace ppdetest {
namespace {

using Fixture = TonerFixture;
using Names = std::vector<std::string>;

const char* const kFront = "SpTonerPlateReplaceSpotNameFront";

// Turns rows such as "(Spot) = (DIC 156)" back into bare names. Here the separator " = (" starts
// at 6 and the text has 18 characters, so substr(10, 7) gives "DIC 156". The 5 taken off the
// length is the four separator characters and the closing parenthesis. A row without the separator
// is returned whole, so an unexpected format shows up in the comparison.
Names rowNames(QWidget* editor) {
    Names names;
    for (const auto& row : TonerFixture::column(editor, 1)) {
        const auto open = row.rfind(" = (");
        names.push_back(open == std::string::npos ? row : row.substr(open + 4, row.size() - open - 5));
    }
    return names;
}

// The swatch the editor's name column draws for a row text.
QColor swatchForText(QWidget* editor, const QString& text) {
    auto* table = TonerFixture::tableOf(editor);
    QColor color;
    // The delegate's method is called by name through the meta-object, so renaming it breaks this
    // only at run time. If the call fails, color stays the invalid QColor it was constructed as,
    // which looks the same as "no swatch".
    QMetaObject::invokeMethod(table->itemDelegateForColumn(1), "swatchColorForText", Q_RETURN_ARG(QColor, color),
                              Q_ARG(QString, text));
    return color;
}

TEST_F(Fixture, EditorOpensWithTheNamesAndEnablesOkOnChange) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    ASSERT_TRUE(takes(kFront, "DIC 156,,PANTONE 185 C"));
    // press queues this lambda before it clicks, and the lambda runs inside the editor's modal
    // run. A failing ASSERT in it leaves only the lambda, so the expectations after press still
    // run.
    press(kFront, [&](QWidget* editor) {
        EXPECT_EQ(rowNames(editor), (Names{"DIC 156", "PANTONE 185 C"}));
        EXPECT_FALSE(enabled(editor, "okButton"));
        EXPECT_FALSE(enabled(editor, "buttonDel"));
        // The list joined anew differs from the value with its empty part.
        ASSERT_TRUE(selectRow(editor, 0));
        EXPECT_TRUE(enabled(editor, "okButton"));
        EXPECT_TRUE(enabled(editor, "buttonDel"));
        click(editor, "okButton");
    });
    // The stored value is the list joined from the rows, so the doubled comma is gone.
    EXPECT_EQ(value(kFront), "DIC 156,PANTONE 185 C");
}

TEST_F(Fixture, AddingKeepsEachNameOnceAndRefusesBadNames) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    ASSERT_TRUE(takes(kFront, "A,B,C"));
    press(kFront, [&](QWidget* editor) {
        type(editor, "B");
        click(editor, "buttonAdd");
        // Adding a name already in the list moves it to the end: A,B,C with B added becomes A,C,B,
        // without an alert.
        EXPECT_EQ(rowNames(editor), (Names{"A", "C", "B"}));
        type(editor, "");
        click(editor, "buttonAdd");
        type(editor, "x=y");
        click(editor, "buttonAdd");
        type(editor, "a;b");
        click(editor, "buttonAdd");
        EXPECT_EQ(rowNames(editor), (Names{"A", "C", "B"}));
        click(editor, "okButton");
    });
    // The empty name gives the first title; "x=y" and "a;b" give the other one each, in the order
    // they were typed.
    EXPECT_EQ(alertTitles(), (Names{text("LABEL_ALERT_COLOR_ERR"), text("LABEL_ALERT_SELECT_SPOTCOLOR_SPTEXT"),
                                    text("LABEL_ALERT_SELECT_SPOTCOLOR_SPTEXT")}));
    EXPECT_EQ(value(kFront), "A,C,B");
}

TEST_F(Fixture, DeletingTheOnlyRowStoresTheEmptyList) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    ASSERT_TRUE(takes(kFront, "DIC 156"));
    // The answer has to be queued before press, because the question comes up while the editor's
    // modal run is still going.
    presenter_->answer(ppde::toolkit::AlertDefaultReturn);
    press(kFront, [&](QWidget* editor) {
        ASSERT_TRUE(selectRow(editor, 0));
        click(editor, "buttonDel");
        EXPECT_TRUE(rowNames(editor).empty());
        EXPECT_FALSE(enabled(editor, "buttonDel"));
        EXPECT_TRUE(enabled(editor, "okButton"));
        click(editor, "okButton");
    });
    EXPECT_EQ(alertTitles(), Names{text("LABEL_ASK_DELETE")});
    EXPECT_EQ(value(kFront), "");
}

// Cancel with changes asks; keeping the editor open and then discarding
// leaves the option as it was.
TEST_F(Fixture, CancelAsksBeforeDiscardingChanges) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    ASSERT_TRUE(takes(kFront, "A"));
    // Answers are used up in order: the first Cancel gets the alternate return and keeps the
    // editor open, the second gets the default return and discards.
    presenter_->answer(ppde::toolkit::AlertAlternateReturn);
    presenter_->answer(ppde::toolkit::AlertDefaultReturn);
    bool stayedOpen = false;
    press(kFront, [&](QWidget* editor) {
        type(editor, "B");
        click(editor, "buttonAdd");
        click(editor, "cancelButton");
        // Read between the two Cancels, this shows that the refused one also kept the unsaved row.
        stayedOpen = rowNames(editor) == Names{"A", "B"};
        click(editor, "cancelButton");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(alertTitles(), (Names{text("LABEL_ASK_DISCARDCHANGE"), text("LABEL_ASK_DISCARDCHANGE")}));
    EXPECT_EQ(value(kFront), "A");
}

// The library's categories come in the order of their last occurrence, with
// "USER" last; choosing one shows its entries; the chosen colour colours the
// editor's swatch and the row it adds.
TEST_F(Fixture, LibraryFiltersByCategoryAndColoursTheChoice) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    ASSERT_TRUE(takes(kFront, ""));
    // Declared outside the lambdas, which fill them while the dialogs are open; they are checked
    // once both have closed.
    Names categories, dicNames, userNames;
    QColor box, row, unknown;
    press(kFront, [&](QWidget* editor) {
        chooseSpot(editor, [&](QWidget* library) {
            auto* popup = ppde::toolkit::outlet<QComboBox>(library, "_category");
            ASSERT_TRUE(click(library, "_updateButton"));
            for (int i = 0; i < popup->count(); ++i) categories.push_back(popup->itemText(i).toStdString());
            ASSERT_TRUE(ppde::toolkit::userSelectItem(popup, popup->findText(QString::fromStdString(text("DIC")))));
            // The library has its names in column 2, while the editor's row texts are in column 1.
            dicNames = column(library, 2);
            ASSERT_TRUE(ppde::toolkit::userSelectItem(popup, popup->count() - 1));
            userNames = column(library, 2);
            // The table now shows the USER entries, so DIC is chosen again to make row 0 mean "DIC
            // 156".
            ASSERT_TRUE(ppde::toolkit::userSelectItem(popup, popup->findText(QString::fromStdString(text("DIC")))));
            ASSERT_TRUE(selectRow(library, 0));
            click(library, "_ok");
        });
        // Read before the add, so that it is the swatch of the choice itself and not of whatever
        // the editor shows afterwards.
        box = editor->findChild<QWidget*>("boxColor")->property("swatchColor").value<QColor>();
        click(editor, "buttonAdd");
        row = swatchForText(editor, QString::fromStdString(column(editor, 1).back()));
        unknown = swatchForText(editor, QString::fromStdString("(" + text("LABEL_SPOTCOLOR") + ") = (No Such Colour)"));
        click(editor, "okButton");
    });
    // front() and back() need at least one element, so an empty list has to end the test here.
    ASSERT_FALSE(categories.empty());
    EXPECT_EQ(categories.front(), text("All"));
    EXPECT_EQ(categories.back(), text("USER"));
    // DIC comes again after TOYO in the sample, so it moves behind it.
    const auto at = [&](const std::string& c) { return std::find(categories.begin(), categories.end(), c) - categories.begin(); };
    // A missing category gets the index one past the end, so this alone would also hold with no
    // DIC in the list; the count below rules that out.
    EXPECT_LT(at(text("TOYO")), at(text("DIC")));
    EXPECT_EQ(std::count(categories.begin(), categories.end(), text("DIC")), 1);
    EXPECT_EQ(dicNames, (Names{"DIC 156", "DIC 221", "DIC 2566"}));
    EXPECT_EQ(userNames.size(), 2u);
    // DIC 156: cyan 0, magenta 85, yellow 95, black 0.
    const QColor dic156 = QColor::fromCmykF(0, 0.85f, 0.95f, 0);
    // The comparison through toRgb() would accept an RGB colour of the same look, so the CMYK spec
    // is checked separately.
    EXPECT_EQ(box.spec(), QColor::Cmyk);
    EXPECT_EQ(box.toRgb(), dic156.toRgb());
    EXPECT_EQ(row.toRgb(), dic156.toRgb());
    // A well-formed row whose name the library lacks still gets a valid colour, with all four inks
    // at 0, which is white.
    EXPECT_EQ(unknown.toRgb(), QColor::fromCmykF(0, 0, 0, 0).toRgb());
    EXPECT_EQ(value(kFront), "DIC 156");
}

// Row texts the editor did not make: no swatch without " = ", CMYK 0 for
// another caption or a name part too short to hold its parentheses.
TEST_F(Fixture, RowSwatchOfForeignTexts) {
    const std::string caption = "(" + text("LABEL_SPOTCOLOR") + ")";
    // coloured tells a valid colour from an invalid one, not a library colour from white. The text
    // with two " = " separators gets no swatch, although its first part is a well-formed row. The
    // last two cases leave "(" and nothing as the name part.
    struct Case {
        std::string text;
        bool coloured;
    } cases[] = {{"DIC 156", false}, {caption + " = (DIC 156) = (x)", false},
                 {"(Other) = (DIC 156)", true}, {caption + " = (", true}, {caption + " = ", true}};
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    press(kFront, [&](QWidget* editor) {
        for (const auto& c : cases) {
            const QColor color = swatchForText(editor, QString::fromStdString(c.text));
            EXPECT_EQ(color.isValid(), c.coloured) << c.text;
            if (c.coloured) {
                EXPECT_EQ(color.toRgb(), QColor::fromCmykF(0, 0, 0, 0).toRgb()) << c.text;
            }
        }
        // Nothing was edited, so Cancel needs no queued answer.
        click(editor, "cancelButton");
    });
}

}  // namespace
}  // namespace ppdetest
