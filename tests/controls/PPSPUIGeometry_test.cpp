/*
 * Builds controls from small description dictionaries and checks the frames, heights, values and
 * child controls that result, without showing a window. Each test gets its controls from build(),
 * or from buildFixture() when the description comes from the fixture bundle, and then reads the
 * finished parts. Frames have their origin at the bottom left with y growing upwards, so in the
 * default 72-high view the top 24-high row starts at y = 48 and the one below it at 24. Tests that
 * switch the preferred language reset it straight after building, before their first check, so a
 * failing check cannot carry the language into later tests.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "foundation/Preferences.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Button.h"
#include "toolkit/DatePicker.h"
#include "toolkit/ImageView.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Rect.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "support/ControlsFixture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;
using toolkit::Rect;

namespace {

using ppdetest::controlsFixtureBundle;

// A control built in a view of the given size, its views built as its first
// show builds them; without a bundle texts are shown as written.
std::unique_ptr<PPSPUI> build(const Dictionary& d, double w = 400, double h = 72,
                              std::shared_ptr<foundation::Bundle> bundle = nullptr,
                              std::shared_ptr<const UIDescription> source = nullptr) {
    auto ui = std::make_unique<PPSPUI>();
    // The size has to be set before the views are built: parts are placed from the view's height
    // at that moment, and a later resize keeps their distance from the bottom edge instead of
    // laying the rows out again.
    toolkit::setFrame(ui.get(), {0, 0, w, h});
    ui->setDescriptionSource(std::move(source));
    ui->setControlDictionary(d, std::move(bundle));
    ui->updateControl();
    ui->buildViews();
    return ui;
}

std::unique_ptr<PPSPUI> buildFixture(const std::string& name, double w = 400, double h = 72) {
    // A fatal gtest assertion needs a void function, so a missing name is only recorded here and
    // an empty dictionary is built in its place. The test still fails, but the optional is not
    // dereferenced while empty.
    auto d = UIDescription::forBundle(*controlsFixtureBundle()).find(name);
    EXPECT_TRUE(d.has_value()) << name;
    return build(d ? d->dictionary() : Dictionary{}, w, h, controlsFixtureBundle());
}

Array choices(std::initializer_list<const char*> keys) {
    Array a;
    // Key and shown text are the same string, so a test can compare a value, an option key or a
    // label with the same literal.
    for (const char* k : keys) a.push_back(Dictionary{{"choice", k}, {"text", k}});
    return a;
}

}  // namespace

TEST(PPSPUIGeometry, TextFieldWithButtonSitsUnderItsTitle) {
    auto ui = build({{"mainKeyword", "JobName"}, {"control_type", "TextField_text"}, {"text", "Name"},
                     {"isEnabledButton", true}, {"button_text", "Browse"}});
    ASSERT_TRUE(ui->text() && ui->button() && ui->titleText());
    // The extra parentheses around Rect{...} are needed because the preprocessor would otherwise
    // split the macro arguments at the commas inside the braces.
    EXPECT_EQ(toolkit::frameOf(ui->titleText()), (Rect{24, 48, 376, 20}));
    // The button takes its room from the field: 257 wide here against 361 for the same kind of
    // field without a button. The field ends at 24 + 257 = 281, which leaves a gap of 4 before the
    // button at 285.
    EXPECT_EQ(toolkit::frameOf(ui->text()), (Rect{24, 24, 257, 24}));
    EXPECT_EQ(toolkit::frameOf(ui->button()), (Rect{285, 24, 110, 24}));
    // The description gives no length limit, so 256 is what a free text field falls back to.
    EXPECT_EQ(ui->text()->maxDigit(), 256);
    EXPECT_EQ(ui->text()->unit(), PPSPTextField::kTextFree);
}

TEST(PPSPUIGeometry, HeadingColumnAndParagraphShiftTheTitleAndControl) {
    auto ui = build({{"control_type", "PopupButton"}, {"text", "Media"}, {"head_text", "Tray"},
                     {"head_title_text", "1"}, {"head_text_width", "50"}, {"isParagraph", true},
                     {"choices", choices({"A"})}});
    // P = 18, HW = 50, R = 24.
    EXPECT_EQ(toolkit::frameOf(ui->headTitleText()), (Rect{42, 48, 50, 20}));
    // The offsets add up from the left: 24 + 18 = 42 for the heading column, 42 + 50 = 92 for
    // title and control, and the remaining 400 - 92 = 308 is their width.
    EXPECT_EQ(toolkit::frameOf(ui->titleText()), (Rect{92, 48, 308, 20}));
    EXPECT_EQ(toolkit::frameOf(ui->headText()), (Rect{42, 24, 50, 20}));
    EXPECT_EQ(toolkit::frameOf(ui->popupButton()), (Rect{92, 24, 308, 24}));
    // Without a label the heading text sits on the control's row and there is no title.
    auto bare = build({{"control_type", "PopupButton"}, {"head_text", "Tray"}, {"choices", choices({"A"})}});
    EXPECT_EQ(bare->titleText(), nullptr);
    EXPECT_EQ(toolkit::frameOf(bare->headText()), (Rect{24, 48, 36, 20}));
    // No heading width is given, so the column is 36 wide: the control starts at 24 + 36 = 60 and
    // keeps 400 - 60 = 340.
    EXPECT_EQ(toolkit::frameOf(bare->popupButton()), (Rect{60, 48, 340, 24}));
}

// Precision comes from the bound with more decimals, whichever side it is on: "0.5" to "10" gives
// one decimal and "0" to "99.99" two. A trailing point as in "1." already counts as one decimal.
// The expected widths equal 7 * (characters in the longer bound + 2), so "99.99" gives 7 * 7 = 49
// and "999" gives 7 * 5 = 35.
TEST(PPSPUIGeometry, NumericFieldPrecisionAndWidthFollowTheBounds) {
    struct Case {
        const char* min;
        const char* max;
        int32_t code;
        double step;
        double fieldWidth;
    } cases[] = {
        {"0.5", "10", 3, 0.1, 35},
        {"0", "99.99", 4, 0.01, 49},
        {"0.125", "1", 5, 0.001, 49},
        {"1.", "9", 3, 0.1, 28},
        {"1", "999", 0, 1, 35},
    };
    for (const auto& c : cases) {
        auto ui = build({{"mainKeyword", "N"}, {"control_type", "TextField_number"}, {"min", c.min}, {"max", c.max}});
        // The pointers are dereferenced below, so a missing part has to end the test here; the
        // streamed bound tells which row failed.
        ASSERT_TRUE(ui->text() && ui->stepper()) << c.min;
        EXPECT_EQ(ui->text()->unit(), c.code) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(ui->stepper()->increment(), c.step) << c.min << " " << c.max;
        Rect field = toolkit::frameOf(ui->text());
        EXPECT_EQ(field, (Rect{24, 48, c.fieldWidth, 24})) << c.min << " " << c.max;
        // The stepper follows the field without a gap, so its x moves with the computed field
        // width.
        EXPECT_EQ(toolkit::frameOf(ui->stepper()), (Rect{24 + c.fieldWidth, 48, 24, 24}));
    }
}

TEST(PPSPUIGeometry, NumericFieldRangeTextAndLabels) {
    auto ui = build({{"mainKeyword", "Copies"}, {"control_type", "TextField_number"}, {"text", "Copies"},
                     {"min", "1"}, {"max", "999"}, {"desc_text", "(%@ - %@)"}});
    EXPECT_EQ(toolkit::frameOf(ui->titleText()), (Rect{24, 48, 376, 20}));
    EXPECT_EQ(toolkit::frameOf(ui->text()), (Rect{24, 24, 35, 24}));
    ASSERT_TRUE(ui->descText());
    EXPECT_EQ(ui->descText()->text().toStdString(), "(1 - 999)");
    // The range text starts after the field and the stepper, 24 + 35 + 24 = 83, and takes the rest
    // of the row, 400 - 83 = 317.
    EXPECT_EQ(toolkit::frameOf(ui->descText()), (Rect{83, 24, 317, 24}));
    // Without "max" the field gets the maximum 0 and refuses every positive number.
    auto noMax = build({{"mainKeyword", "N"}, {"control_type", "TextField_number"}, {"min", "0"}});
    EXPECT_EQ(noMax->text()->maxValue(), 0);
    EXPECT_FALSE(noMax->text()->acceptsEdit("1"));
    // With one bound absent the width is a fixed 100 and not derived from the length of the
    // bounds.
    EXPECT_EQ(toolkit::frameOf(noMax->text()).width, 100);
}

TEST(PPSPUIGeometry, RangeTextUsesTheDecimalCommaInEuropeanLanguages) {
    foundation::Preferences::setPreferredLanguages({"fr-FR"});
    auto ui = build({{"mainKeyword", "G"}, {"control_type", "TextField_number"}, {"min", "0.5"}, {"max", "10"},
                     {"desc_text", "(%@ - %@)"}});
    // Resetting before the check is possible because the range text is composed while the control
    // is built and keeps its comma afterwards.
    foundation::Preferences::reset();
    EXPECT_EQ(ui->descText()->text().toStdString(), "(0,5 - 10)");
}

TEST(PPSPUIGeometry, SliderWithChoicesPlacesOneLabelPerTick) {
    auto ui = build({{"mainKeyword", "D"}, {"control_type", "Slider"}, {"choices", choices({"L", "Normal", "Dark"})}},
                    300, 72);
    ASSERT_TRUE(ui->slider());
    EXPECT_EQ(toolkit::frameOf(ui->slider()), (Rect{48, 22, 203, 30}));
    ASSERT_EQ(ui->sliderLavelTextArray().size(), 3u);
    // Three labels leave two gaps, so the labels step by 95: 48, 143, 238.
    const double xs[] = {48, 143, 238};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(toolkit::frameOf(ui->sliderLavelTextArray()[i]), (Rect{xs[i], 72 - 67.2, 100, 20}));
    // A one-letter text is preceded by a space.
    EXPECT_EQ(ui->sliderLavelTextArray()[0]->text().toStdString(), " L");
    EXPECT_EQ(ui->slider()->numberOfTickMarks(), 3);
    // The slider's value is the index of the choice, so three choices run from 0 to 2 while the
    // tick count stays 3.
    EXPECT_EQ(ui->slider()->maxValue(), 2);
    EXPECT_EQ(ui->options_key(), (std::vector<std::string>{"L", "Normal", "Dark"}));
}

// A single choice leaves no gap between ticks, so a spacing worked out per gap would have a zero
// divisor. The label has to stay at the left start of 48 and the value still has to resolve to the
// only key.
TEST(PPSPUIGeometry, SliderWithOneChoiceDoesNotDivideByZero) {
    auto ui = build({{"mainKeyword", "D"}, {"control_type", "Slider"}, {"choices", choices({"Only"})}});
    ASSERT_EQ(ui->sliderLavelTextArray().size(), 1u);
    EXPECT_EQ(toolkit::frameOf(ui->sliderLavelTextArray()[0]).x, 48);
    EXPECT_EQ(ui->getStringValue(), "Only");
}

TEST(PPSPUIGeometry, SliderWithoutChoicesOrBoundsRunsFrom0To100) {
    auto ui = build({{"mainKeyword", "Level"}, {"control_type", "Slider"}});
    EXPECT_EQ(ui->slider()->minValue(), 0);
    EXPECT_EQ(ui->slider()->maxValue(), 100);
    EXPECT_EQ(ui->slider()->numberOfTickMarks(), 10);
    // No default is given either, and the control then reports the middle of its range.
    EXPECT_EQ(ui->getStringValue(), "50");
}

TEST(PPSPUIGeometry, SliderEndTextsAreMeasuredAndPlacedAtBothEnds) {
    auto ui = buildFixture("Density");
    ASSERT_TRUE(ui->sliderStartLavelText() && ui->sliderEndLavelText());
    Rect start = toolkit::frameOf(ui->sliderStartLavelText()), end = toolkit::frameOf(ui->sliderEndLavelText());
    EXPECT_EQ(start.x, 12);
    EXPECT_DOUBLE_EQ(start.y, 72 - 33.6);
    // Text widths depend on the font in use, so the start label only has a lower limit and the end
    // label is checked by its right edge, which must meet the view's width of 400.
    EXPECT_GT(start.width, 5);
    EXPECT_DOUBLE_EQ(end.x + end.width, 400);
    EXPECT_EQ(ui->sliderEndLavelText()->text().toStdString(), "Darker");  // localised
}

TEST(PPSPUIGeometry, RadioMatrixRowsSitBelowTheTitle) {
    auto ui = build({{"mainKeyword", "R"}, {"control_type", "RadioButton"}, {"text", "Duplex"},
                     {"choices", choices({"A", "B", "C"})}}, 400, 120);
    // From the top of the 120-high view the title takes 24 and the three rows 3 * 24 = 72, which
    // leaves the matrix at y = 24.
    EXPECT_EQ(toolkit::frameOf(ui->radioButtonMatrix()), (Rect{24, 120 - 24 - 72, 376, 72}));
    EXPECT_EQ(ui->radioButtonMatrix()->numberOfRows(), 3);
    EXPECT_EQ(ui->radioButtonMatrix()->cellWidth(), 376);
}

// "HRadioButton" is built, read and shown as the radio rows it is made of.
TEST(PPSPUIGeometry, HRadioButtonShowsItsValueAndNeedsItsRows) {
    auto bare = build({{"control_type", "HRadioButton"}, {"choices", choices({"A", "B"})}, {"default", "A"}}, 400, 120);
    EXPECT_EQ(toolkit::frameOf(bare->radioButtonMatrix()), (Rect{24, 72, 376, 48}));
    // The reported height counts 20 per row, 2 * 20 = 40, while the matrix frame above is laid out
    // with 24 per row, 48 in all. With a title and three rows it is 24 + 3 * 20 = 84.
    EXPECT_EQ(bare->getControlHeight(), 40);
    EXPECT_EQ(bare->radioButtonMatrix()->selectedRow(), 0);
    bare->setStringValue("B");
    EXPECT_EQ(bare->radioButtonMatrix()->selectedRow(), 1);
    EXPECT_EQ(bare->getStringValue(), "B");
    EXPECT_EQ(bare->getSelectedOptionText(), "B");
    auto titled = build({{"control_type", "HRadioButton"}, {"text", "Priority"}, {"choices", choices({"A", "B", "C"})}});
    EXPECT_EQ(titled->getControlHeight(), 84);
}

// Carriage returns separate the label's lines. The box's frame grows by 30 per line, 3 * 30 = 90
// hanging from the top of the 100-high view, but the reported height grows by 24 per line, 3 * 24
// = 72. The text is the box's own label, so no separate title is made.
TEST(PPSPUIGeometry, CheckBoxGrowsWithItsLabelLines) {
    auto ui = build({{"mainKeyword", "C"}, {"control_type", "CheckBox"}, {"text", "one\rtwo\rthree"},
                     {"choices", choices({"True", "False"})}}, 400, 100);
    EXPECT_EQ(ui->line_count(), 3);
    EXPECT_EQ(toolkit::frameOf(ui->checkbox()), (Rect{24, 10, 376, 90}));
    EXPECT_EQ(ui->getControlHeight(), 72);
    EXPECT_EQ(ui->titleText(), nullptr);
}

TEST(PPSPUIGeometry, GroupIconAndHeading) {
    auto ui = build({{"control_type", "PopupButton"}, {"isGroupMain", true}, {"groupTitle", "Finishing"},
                     {"choices", choices({"A"})}}, 400, 72, controlsFixtureBundle());
    ASSERT_TRUE(ui->icon_imageview_group());
    EXPECT_EQ(toolkit::frameOf(ui->icon_imageview_group()), (Rect{0, 48, 24, 24}));
    ASSERT_TRUE(ui->groupTitleText());
    EXPECT_EQ(toolkit::frameOf(ui->groupTitleText()), (Rect{24, 48, 376, 20}));
    EXPECT_TRUE(ui->groupTitleText()->wordWrap());
    auto tall = build({{"control_type", "CheckBox"}, {"groupTitle", "Finishing"}, {"onlytitle", Array{"x"}},
                       {"choices", choices({"True", "False"})}});
    // The taller heading grows downwards: its top edge is 23 + 45 = 68, the same as 48 + 20 = 68
    // for the one-row heading above.
    EXPECT_EQ(toolkit::frameOf(tall->groupTitleText()), (Rect{24, 72 - 49, 376, 45}));
    // A check box with value icons shows no group icon.
    auto icons = build({{"mainKeyword", "Staple"}, {"control_type", "CheckBox"}, {"isGroupMain", true},
                        {"isEnabledIcon", true}, {"choices", choices({"True", "False"})}}, 400, 72, controlsFixtureBundle());
    EXPECT_EQ(icons->icon_imageview_group(), nullptr);
    ASSERT_TRUE(icons->icon_imageview_true() && icons->icon_imageview_false());
}

// The title takes the top 24 of 203 and the first two pickers share the next row, at 203 - 24 - 24
// = 155. The other two hang below that row with their top edges at 155: 0 + 155 and 25 + 130.
// Without a title the height is 179, as the table of heights below expects.
TEST(PPSPUIGeometry, DatePickersFrames) {
    auto ui = build({{"mainKeyword", "When"}, {"control_type", "DatePicker"}, {"text", "At"}, {"default", "86400"}},
                    400, 203);
    ASSERT_EQ(ui->datePickers().size(), 4u);
    EXPECT_EQ(toolkit::frameOf(ui->datePickers()[0]), (Rect{46, 155, 110, 24}));
    EXPECT_EQ(toolkit::frameOf(ui->datePickers()[1]), (Rect{196, 155, 95, 24}));
    EXPECT_EQ(toolkit::frameOf(ui->datePickers()[2]), (Rect{24, 0, 155, 155}));
    EXPECT_EQ(toolkit::frameOf(ui->datePickers()[3]), (Rect{179, 25, 130, 130}));
    EXPECT_EQ(ui->datePickers()[2]->style(), toolkit::DatePicker::Style::ClockAndCalendar);
    EXPECT_EQ(ui->getStringValue(), "86400");
    EXPECT_EQ(ui->getControlHeight(), 203);
}

// Heights add up in steps of 24: one for the control, one for a title, one for a group heading and
// one per blank line. A numeric field with title and heading gives 72. A check box's text adds
// nothing, as it is its own label, and radio rows count 20 each. Flags and counts may be strings
// or native values. Without a control type the height is 0, even with blank lines.
TEST(PPSPUIGeometry, HeightsByType) {
    struct Case {
        Dictionary d;
        double height;
    } cases[] = {
        {{{"control_type", "CheckBox"}, {"text", "a"}}, 24},
        {{{"control_type", "CheckBox"}, {"isGroupMain", false}, {"groupTitle", "g"}}, 48},
        {{{"control_type", "TextField_text"}, {"text", "a"}}, 48},
        {{{"control_type", "SecureTextField_text"}, {"isGroupMain", "NO"}, {"groupTitle", "g"}}, 48},
        {{{"control_type", "TextField_number"}, {"text", "a"}, {"isGroupMain", false}, {"groupTitle", "g"}}, 72},
        {{{"control_type", "PopupButton"}}, 24},
        {{{"control_type", "Slider"}, {"text", "a"}}, 48},
        {{{"control_type", "RadioButton"}, {"choices", choices({"a", "b", "c"})}}, 60},
        {{{"control_type", "RadioButton"}, {"text", "t"}, {"choices", choices({"a", "b"})}}, 64},
        {{{"control_type", "DatePicker"}}, 179},
        {{{"control_type", "PopupButton"}, {"blank_line_count", "2"}}, 72},
        {{{"text", "label only"}, {"blank_line_count", 3}}, 0},
    };
    for (const auto& c : cases) {
        auto ui = build(c.d);
        EXPECT_EQ(ui->getControlHeight(), c.height) << c.d.stringFor("control_type");
    }
}

TEST(PPSPUIGeometry, ALabelOnlyDescriptionHoldsNoOption) {
    auto ui = build({{"text", "Only a label"}});
    ASSERT_TRUE(ui->titleText());
    EXPECT_EQ(ui->builtViews().size(), 1u);
    EXPECT_EQ(ui->mainKeyword(), "");
    // An absent value is nullopt, which callers must keep apart from an empty string.
    EXPECT_EQ(ui->getStringValue(), std::nullopt);
}

TEST(PPSPUIGeometry, HiddenAndTargetOnlyHidden) {
    auto hidden = build({{"control_type", "PopupButton"}, {"text", "a"}, {"isHidden", true}, {"choices", choices({"A"})}});
    EXPECT_TRUE(hidden->isHidden());
    // isVisibleTo() is used because nothing is shown here, so isVisible() would be false for every
    // widget. It ignores the state of the ancestor passed in, so false means the title itself is
    // hidden and not just its parent.
    EXPECT_FALSE(hidden->titleText()->isVisibleTo(hidden.get()));
    auto field = build({{"control_type", "TextField_text"}, {"text", "a"}, {"isTargetOnlyHidden", true}});
    EXPECT_FALSE(field->text()->isVisibleTo(field.get()));
    EXPECT_TRUE(field->titleText()->isVisibleTo(field.get()));
}

// The 300-wide view is split into three columns of 100, one for the parent and one for each of the
// two children that join its row. Children that do not join start at the left again, C with an
// indent of 2 * 8 = 16.
TEST(PPSPUIGeometry, ChildrenShareRowsAfterTheParentsColumn) {
    auto ui = std::make_shared<UIDescription>(Dictionary{
        {"Parent", Dictionary{{"mainKeyword", "P"}, {"control_type", "CheckBox"},
                              {"choices", choices({"True", "False"})},
                              {"other_controls", Array{"A", "B", "C", "D"}}}},
        {"A", Dictionary{{"mainKeyword", "A"}, {"control_type", "PopupButton"}, {"holizontally", true}}},
        {"B", Dictionary{{"mainKeyword", "B"}, {"control_type", "PopupButton"}, {"holizontally", true}}},
        {"C", Dictionary{{"mainKeyword", "C"}, {"control_type", "Slider"}, {"text", "c"}, {"indent_count", 2}}},
        {"D", Dictionary{{"mainKeyword", "D"}, {"control_type", "PopupButton"}, {"isParagraph", true}}},
    });
    auto parent = build(ui->find("Parent")->dictionary(), 300, 300, nullptr, ui);
    const auto& kids = parent->childControls();
    ASSERT_EQ(kids.size(), 4u);
    // A and B share the parent's row (columns 1 and 2 of 3); C opens the next row.
    EXPECT_EQ(toolkit::frameOf(kids[0]), (Rect{100, 228, 300, 72}));
    EXPECT_EQ(toolkit::frameOf(kids[1]), (Rect{200, 228, 300, 72}));
    EXPECT_EQ(toolkit::frameOf(kids[2]), (Rect{16, 300 - 72 - 24, 300, 72}));
    // After a slider the next row is 24 further down; a paragraph child is indented by 18.
    EXPECT_EQ(toolkit::frameOf(kids[3]), (Rect{0, 300 - 72 - 24 - 48 - 24 + 18, 300, 54}));
    // The paragraph child D keeps its top edge where a full frame would have it, 150 + 54 = 132 +
    // 72 = 204: the 18 is added to y and taken off the height.
    EXPECT_EQ(kids[0]->mainKeyword(), "A");
}

TEST(PPSPUIGeometry, AChildAloneInTheFirstRowGoesBelowTheParent) {
    auto ui = std::make_shared<UIDescription>(Dictionary{
        {"Parent", Dictionary{{"control_type", "PopupButton"}, {"text", "p"}, {"other_controls", Array{"A"}}}},
        {"A", Dictionary{{"mainKeyword", "A"}, {"control_type", "PopupButton"}}},
    });
    auto parent = build(ui->find("Parent")->dictionary(), 400, 200, nullptr, ui);
    ASSERT_EQ(parent->childControls().size(), 1u);
    // The parent has a title and a control, 48 in all, so the child's 72-high frame ends at 200 -
    // 48 = 152 and starts at 80.
    EXPECT_EQ(toolkit::frameOf(parent->childControls()[0]), (Rect{0, 200 - 72 - 48, 400, 72}));
}

// No description source is passed, so the children are looked up through the bundle. The same
// description gives one child in German and three after the reset. In German the check box still
// exists with its localised label but is transparent.
TEST(PPSPUIGeometry, WwChildrenInGermanFromTheBundlesDescription) {
    foundation::Preferences::setPreferredLanguages({"de-DE"});
    auto ui = buildFixture("Staple", 400, 200);
    foundation::Preferences::reset();
    ASSERT_EQ(ui->childControls().size(), 1u);
    EXPECT_EQ(ui->childControls()[0]->mainKeyword(), "StapleNote");
    EXPECT_TRUE(toolkit::isTransparent(ui->checkbox()));
    EXPECT_EQ(ui->checkbox()->text().toStdString(), "Heften");
    auto en = buildFixture("Staple", 400, 200);
    EXPECT_EQ(en->childControls().size(), 3u);
}

TEST(PPSPUIGeometry, FramesConvertToQtFromTheBottomLeft) {
    auto ui = build({{"mainKeyword", "J"}, {"control_type", "TextField_text"}, {"text", "Name"}});
    // Qt measures y from the top, so the conversion is view height - y - height: 72 - 24 - 24 = 24
    // for the field and 72 - 48 - 20 = 4 for the title. After growing to 100 the field is at 100 -
    // 24 - 24 = 52.
    EXPECT_EQ(ui->text()->geometry(), QRect(24, 24, 361, 24));
    EXPECT_EQ(ui->titleText()->geometry(), QRect(24, 4, 376, 20));
    // Growing the view keeps every part at its distance from the bottom edge.
    toolkit::setFrame(ui.get(), {0, 0, 400, 100});
    EXPECT_EQ(ui->text()->geometry(), QRect(24, 52, 361, 24));
}

// Inner lists itself as a child, which would recurse without end if each level built its views.
// The repeated Inner is still created and listed under the first one, but it stays without views,
// and that ends the recursion.
TEST(PPSPUIGeometry, AControlThatContainsItselfIsBuiltOnce) {
    auto ui = std::make_shared<UIDescription>(Dictionary{
        {"Loop", Dictionary{{"mainKeyword", "Loop"}, {"control_type", "PopupButton"}, {"other_controls", Array{"Inner"}}}},
        {"Inner", Dictionary{{"mainKeyword", "Inner"}, {"control_type", "PopupButton"}, {"other_controls", Array{"Inner"}}}},
    });
    auto parent = build(ui->find("Loop")->dictionary(), 400, 200, nullptr, ui);
    ASSERT_EQ(parent->childControls().size(), 1u);
    PPSPUI* inner = parent->childControls()[0];
    ASSERT_EQ(inner->childControls().size(), 1u);
    EXPECT_TRUE(inner->childControls()[0]->builtViews().empty());
}
