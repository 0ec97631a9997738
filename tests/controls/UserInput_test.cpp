#include <gtest/gtest.h>

#include <QLineEdit>

#include "foundation/Preferences.h"
#include "panes/controls/FormatterAttachment.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Rect.h"
#include "toolkit/UserInput.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;
using toolkit::UserInput;

namespace {

Array choices(std::initializer_list<const char*> keys) {
    Array a;
    for (const char* k : keys) a.push_back(Dictionary{{"choice", k}, {"text", std::string("T_") + k}});
    return a;
}

std::unique_ptr<PPSPUI> build(Dictionary d) {
    d.set("mainKeyword", "K");
    auto ui = std::make_unique<PPSPUI>();
    toolkit::setFrame(ui.get(), {0, 0, 400, 220});
    ui->setControlDictionary(d, nullptr);
    ui->updateControl();
    return ui;
}

// Counts the control's announcements: a change a person makes is announced.
struct Posts {
    int count = 0;
    foundation::Subscription counting =
        NotifyUnit::addObserver([this](const foundation::Notification&) { ++count; }, "K");
};

struct Case {
    const char* what;
    Dictionary description;
    const char* given;
    const char* reads;  // what the control holds afterwards
};

}  // namespace

// Every control kind of the builder can be set, and the change is announced
// so that the rules run.
TEST(UserInput, SetsEveryKindOfControlThroughItsViews) {
    const Case cases[] = {
        {"popup by keyword", {{"control_type", "PopupButton"}, {"choices", choices({"A4", "A3"})}}, "A3", "A3"},
        {"popup by title", {{"control_type", "PopupButton"}, {"choices", choices({"A4", "A3"})}}, "T_A3", "A3"},
        {"radio row", {{"control_type", "RadioButton"}, {"choices", choices({"L", "R", "T"})}}, "T", "T"},
        {"radio row by title", {{"control_type", "HRadioButton"}, {"choices", choices({"L", "R"})}}, "T_R", "R"},
        {"check box on", {{"control_type", "CheckBox"}, {"choices", choices({"True", "False"})}, {"default", "False"}},
         "True", "True"},
        {"check box off", {{"control_type", "CheckBox"}, {"choices", choices({"True", "False"})}, {"default", "True"}},
         "False", "False"},
        {"slider tick", {{"control_type", "Slider"}, {"choices", choices({"Lo", "Mid", "Hi"})}}, "Hi", "Hi"},
        // Without choices ten tick marks divide 0..90: a person lands on the nearest one.
        {"slider number", {{"control_type", "Slider"}, {"min", 0}, {"max", 90}}, "34", "30"},
        {"text", {{"control_type", "TextField_text"}, {"default", "old"}}, "a  b", "a  b"},
        {"empty text", {{"control_type", "TextField_text"}, {"default", "old"}}, "", ""},
        {"secure", {{"control_type", "SecureTextField_text"}}, "1234", "1234"},
        {"number", {{"control_type", "TextField_number"}, {"min", "0.5"}, {"max", "10"}}, "2.5", "2.5"},
        {"date", {{"control_type", "DatePicker"}, {"default", "1000"}}, "1766235600", "1766235600"},
    };
    for (const Case& c : cases) {
        auto ui = build(c.description);
        Posts posts;
        auto set = UserInput::set(ui.get(), c.given);
        ASSERT_TRUE(set) << c.what << ": " << set.error();
        EXPECT_EQ(ui->getStringValue(), c.reads) << c.what;
        EXPECT_GE(posts.count, 1) << c.what;
    }
}

// What a person cannot do is refused with the reason, and the control keeps its value.
TEST(UserInput, RefusesWhatAPersonCannotDo) {
    auto popup = build({{"control_type", "PopupButton"}, {"choices", choices({"A4", "A3"})}});
    EXPECT_EQ(UserInput::set(popup.get(), "B5").error(), "K offers no \"B5\"");
    popup->setEnabled(false);
    EXPECT_EQ(UserInput::set(popup.get(), "A3").error(), "K is disabled");
    EXPECT_EQ(popup->getStringValue(), "A4");

    auto box = build({{"control_type", "CheckBox"}, {"choices", choices({"True", "False"})}, {"default", "False"}});
    EXPECT_FALSE(UserInput::set(box.get(), "Yes"));
    box->setHidden(true);
    EXPECT_EQ(UserInput::set(box.get(), "True").error(), "K is hidden");
    EXPECT_EQ(box->getStringValue(), "False");

    auto slider = build({{"control_type", "Slider"}, {"choices", choices({"Lo", "Hi"})}});
    EXPECT_FALSE(UserInput::set(slider.get(), "Mid"));
    auto date = build({{"control_type", "DatePicker"}, {"default", "1000"}});
    EXPECT_FALSE(UserInput::set(date.get(), "tomorrow"));
    EXPECT_EQ(date->getStringValue(), "1000");
    auto heading = build({{"control_type", "Label"}});
    EXPECT_FALSE(UserInput::set(heading.get(), "x"));
}

// A number field filters the keystrokes and checks the range when the person
// leaves it, so a value outside the range never reaches the option.
TEST(UserInput, NumberFieldsApplyTheirFilterAndRange) {
    const Dictionary field{{"control_type", "TextField_number"}, {"min", "10"}, {"max", "400"}, {"default", "100"}};
    auto ui = build(field);
    auto above = UserInput::set(ui.get(), "9999");
    EXPECT_FALSE(above);
    EXPECT_EQ(ui->getStringValue(), "100");  // the refused edit is undone
    ASSERT_TRUE(UserInput::set(ui.get(), "5"));
    EXPECT_EQ(ui->getStringValue(), "10");  // below the minimum: kept at the minimum
    EXPECT_FALSE(UserInput::set(ui.get(), "1.5"));  // no decimals in a whole-number field
    EXPECT_TRUE(UserInput::isSameValue(ui.get(), "150", "150.0"));
    EXPECT_FALSE(UserInput::isSameValue(ui.get(), "150", "15"));
    auto text = build({{"control_type", "TextField_text"}});
    EXPECT_FALSE(UserInput::isSameValue(text.get(), "150", "150.0"));
}

TEST(UserInput, TypesDecimalCommasWhereTheFieldShowsThem) {
    foundation::Preferences::setPreferredLanguages({"de-DE"});
    auto ui = build({{"control_type", "TextField_number"}, {"min", "0.5"}, {"max", "10"}});
    ASSERT_TRUE(UserInput::set(ui.get(), "2.5"));
    EXPECT_EQ(ui->text()->text().toStdString(), "2,5");
    EXPECT_EQ(ui->getStringValue(), "2.5");
    foundation::Preferences::reset();
}

TEST(UserInput, PressesTheButtonBesideAField) {
    auto ui = build({{"control_type", "TextField_text"}, {"isEnabledButton", true}});
    int pressed = 0;
    foundation::Subscription counting =
        NotifyUnit::addObserver([&](const foundation::Notification&) { ++pressed; }, "K_Button");
    EXPECT_TRUE(UserInput::pressButton(ui.get()));
    EXPECT_EQ(pressed, 1);
    counting.cancel();
    auto plain = build({{"control_type", "TextField_text"}});
    EXPECT_FALSE(UserInput::pressButton(plain.get()));
}

// Plain fields of dialogs take typing through their formatter; what the
// formatter cuts is reported and the field is put back, never left cut.
TEST(UserInput, TypesIntoADialogFieldThroughItsFormatter) {
    QWidget dialog;
    auto* field = new QLineEdit(&dialog);
    attachMaxBytesFormatter(field, 5, "");
    field->setText("old");
    ASSERT_TRUE(UserInput::typeText(field, "abcde", "name"));
    EXPECT_EQ(field->text().toStdString(), "abcde");

    field->setText("old");
    auto cut = UserInput::typeText(field, "abcdef", "name");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(), "the name field does not take \"abcdef\" (typing it gives \"abcde\")");
    EXPECT_EQ(field->text().toStdString(), "old");

    field->setEnabled(false);
    EXPECT_EQ(UserInput::typeText(field, "x", "name").error(), "the name field is disabled");
    EXPECT_EQ(UserInput::typeText(nullptr, "x", "comment").error(), "there is no comment field");
}
