/*
 * Checks a text field that filters each edit by its unit code, length and range, then clamps the
 * value and announces it when editing ends. Tests either pass a whole candidate text to
 * acceptsEdit or type, paste and leave through the toolkit's input helpers, and they count the
 * notifications posted under the field's keyword. The preferred languages and the message bundle
 * are shared by the whole process, so a test that sets them puts them back. Range messages go to a
 * scripted presenter instead of a real dialog.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "foundation/Bundle.h"
#include "foundation/Preferences.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPSecureTextField.h"
#include "panes/controls/PPSPTextField.h"
#include "support/TempDir.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UserInput.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Rect.h"

#include <QPointer>

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

namespace {

// A number field as the builder makes it: code first, then maximum and minimum.
std::unique_ptr<PPSPTextField> numberField(int32_t code, double min, double max) {
    auto f = std::make_unique<PPSPTextField>();
    f->setKeyword("Num");
    f->setNum(true);
    f->setUnit(code);
    f->setMax(max);
    f->setMin(min);
    // Starts from an empty text, whatever the setters wrote, because typed characters are added to
    // what is there.
    f->setText("");
    return f;
}

// Counts the posts made under one name while the action runs; a post that arrives after the return
// is not counted. The subscription is declared after the counter it refers to, so it is destroyed
// first.
int countPosts(const std::string& name, const std::function<void()>& action) {
    int n = 0;
    foundation::Subscription counting = NotifyUnit::addObserver([&](const foundation::Notification&) { ++n; }, name);
    action();
    return n;
}

// A bundle whose default table holds the range message.
struct MessageBundle {
    ppdetest::TempDir dir;
    MessageBundle() {
        dir.write("M.bundle/Contents/Info.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                  "<string>jp.halvern.ppsp.PPSPTextField</string><key>CFBundleDevelopmentRegion</key>"
                  "<string>en</string></dict></plist>");
        // The two %s take the minimum and the maximum, already formatted: "Enter a value from 10
        // to 500."
        dir.write("M.bundle/Contents/Resources/en.lproj/Localizable.strings",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>IDM_MSG58</key>"
                  "<string>Enter a value from %s to %s.</string></dict></plist>");
        PPSPTextField::setMessageBundle(std::make_shared<foundation::Bundle>(dir.path() + "/M.bundle"));
    }
    // The destructor body runs before the member dir is destroyed, so the field class drops the
    // bundle while its folder still exists.
    ~MessageBundle() { PPSPTextField::setMessageBundle(nullptr); }
};

}  // namespace

TEST(PPSPTextField, OneDecimalFieldFiltersEveryEdit) {
    auto f = numberField(PPSPTextField::kNumber1, 0, 99.9);
    // The longest text, "99.9", has four characters; the decimal point counts.
    EXPECT_EQ(f->maxDigit(), 4);
    // Each text is what the field would hold after the edit, so unfinished ones such as "" and
    // "9." must pass. "12.30" fails for its second decimal although it equals 12.3.
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"12.3", true}, {"12.34", false}, {"12.30", false}, {"123.4", false}, {"-1", false},
                 {"100", false}, {"0.5", true},   {"", true},       {"1a", false},    {"9.", true}};
    for (const auto& c : cases) EXPECT_EQ(f->acceptsEdit(c.text), c.accepted) << c.text;
}

TEST(PPSPTextField, TypingAndPastingGoThroughTheFilter) {
    auto f = numberField(PPSPTextField::kNumber1, 0, 99.9);
    toolkit::userType(f.get(), "12.34");  // the last keystroke is refused
    EXPECT_EQ(f->text().toStdString(), "12.3");
    f->setText("5");
    // Puts the caret behind the "5" with nothing selected, so the paste is appended. Typing loses
    // just the refused keystroke, but a paste is refused as a whole.
    f->end(false);
    toolkit::userPaste(f.get(), "12.3");  // the whole paste would make "512.3"
    EXPECT_EQ(f->text().toStdString(), "5");
}

TEST(PPSPTextField, PositiveMinimumForbidsALeadingZero) {
    // The minimum is above zero, so a text that starts with 0 is refused, even "0.5", which lies
    // between 0.01 and 9.99.
    auto f = numberField(PPSPTextField::kNumber2, 0.01, 9.99);
    EXPECT_FALSE(f->acceptsEdit("0.5"));
    EXPECT_TRUE(f->acceptsEdit("5"));
    EXPECT_FALSE(f->acceptsEdit("５"));  // outside ASCII
    auto negative = numberField(PPSPTextField::kNumber0, -50, 50);
    EXPECT_TRUE(negative->acceptsEdit("-50"));  // the sign does not count
    // A lone sign has to pass, or no negative number could be typed.
    EXPECT_TRUE(negative->acceptsEdit("-"));
    EXPECT_FALSE(negative->acceptsEdit("1.5"));
}

TEST(PPSPTextField, DecimalCommaWhileTypingPointInTheValue) {
    // Set before the field is made, so that the field works with the French decimal mark.
    foundation::Preferences::setPreferredLanguages({"fr-FR"});
    auto f = numberField(PPSPTextField::kNumber1, 0, 99.9);
    EXPECT_TRUE(f->acceptsEdit("1,5"));
    EXPECT_FALSE(f->acceptsEdit("1.5"));
    toolkit::userType(f.get(), "1,5");
    // Ending the edit reads "1,5" as a number within the range and writes it back with the comma.
    f->textDidEndEditing();
    EXPECT_EQ(f->text().toStdString(), "1,5");
    foundation::Preferences::reset();
}

// With a decimal comma the field's precision still limits the digits after it.
TEST(PPSPTextField, DecimalCommaFieldsCountTheDecimalsAfterTheComma) {
    foundation::Preferences::setPreferredLanguages({"de-DE"});
    // The refused texts are as long as the maximum, such as "1,55" against "99,9", so the length
    // limit lets them through and the count of decimals has to stop them. "1," passes as an
    // unfinished number.
    struct Case {
        int32_t code;
        double max;
        const char* text;
        bool accepted;
    } cases[] = {{PPSPTextField::kNumber1, 99.9, "12,3", true},    {PPSPTextField::kNumber1, 99.9, "1,55", false},
                 {PPSPTextField::kNumber2, 99.99, "1,55", true},   {PPSPTextField::kNumber2, 99.99, "1,555", false},
                 {PPSPTextField::kNumber2a, 99.99, "1,555", false}, {PPSPTextField::kNumber3, 99.999, "1,234", true},
                 {PPSPTextField::kNumber3, 99.999, "1,2345", false}, {PPSPTextField::kNumber3, 99.999, "1,", true}};
    for (const auto& c : cases) EXPECT_EQ(numberField(c.code, 0, c.max)->acceptsEdit(c.text), c.accepted) << c.code << " " << c.text;
    auto f = numberField(PPSPTextField::kNumber1, 0, 99.9);
    toolkit::userType(f.get(), "1,55");  // the last keystroke is refused
    EXPECT_EQ(f->text().toStdString(), "1,5");
    foundation::Preferences::reset();
}

TEST(PPSPTextField, PageListsAreCheckedAsWholeTexts) {
    PPSPTextField f;
    f.setUnit(PPSPTextField::kTextNumOfPage);
    // The limit counts characters: "1-3,5,7,90" has ten and passes, "1-3,5,7,900" has eleven and
    // fails. A trailing "-" may still become a range, while a doubled separator is refused.
    f.setDigit(10);
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"1-3,5", true}, {"-", true},  {"", true},     {"0", false},           {"1--", false},
                 {"1,,", false},  {"1,-", true}, {"a", false}, {"1-3,5,7,90", true}, {"1-3,5,7,900", false}};
    for (const auto& c : cases) EXPECT_EQ(f.acceptsEdit(c.text), c.accepted) << c.text;
    PPSPTextField free;
    free.setUnit(PPSPTextField::kTextFree);
    // Free text ignores the digit limit: fifteen characters pass with a limit of 2.
    free.setDigit(2);
    EXPECT_TRUE(free.acceptsEdit("anything longer"));
    PPSPTextField spt;
    spt.setUnit(PPSPTextField::kTextSPT);
    spt.setDigit(3);
    // Length is counted in characters, not bytes: "äbc" takes four bytes in UTF-8 but fits a limit
    // of 3.
    EXPECT_TRUE(spt.acceptsEdit("äbc"));
    EXPECT_FALSE(spt.acceptsEdit("abcd"));
}

TEST(PPSPTextField, EndingAnEditPostsOnlyWhenTheTextChanged) {
    PPSPTextField f;
    f.setKeyword("JobName");
    f.setUnit(PPSPTextField::kTextFree);
    // Three keystrokes give one post for the whole visit. The second visit changes nothing and
    // posts nothing.
    EXPECT_EQ(countPosts("JobName", [&] {
                  toolkit::userFocus(&f);
                  toolkit::userType(&f, "abc");
                  toolkit::userLeave(&f);
              }),
              1);
    EXPECT_EQ(f.sValue(), "abc");
    EXPECT_EQ(countPosts("JobName", [&] {
                  toolkit::userFocus(&f);
                  toolkit::userLeave(&f);
              }),
              0);
}

TEST(PPSPTextField, OutOfRangeShowsTheMessageOnceAndClamps) {
    MessageBundle bundle;
    auto script = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scope(script);
    auto f = numberField(PPSPTextField::kNumber0, 10, 500);
    toolkit::userFocus(f.get());
    // "5" is below the minimum of 10 but may be typed, since it can be the start of "50". The
    // lower bound is applied when the field is left, and the clamped value is announced with a
    // single post.
    toolkit::userType(f.get(), "5");
    int posts = countPosts("Num", [&] { toolkit::userLeave(f.get()); });
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(script->alerts().size(), 1u);
    EXPECT_EQ(script->alerts()[0].messageText, "Enter a value from 10 to 500.");
    EXPECT_TRUE(script->alerts()[0].panelForm);
    EXPECT_EQ(f->text().toStdString(), "10");
    // Leaving again without a change shows nothing more.
    toolkit::userLeave(f.get());
    EXPECT_EQ(script->alerts().size(), 1u);
}

// The range message is modal: a pane rebuilt while it shows takes the option
// control with its field, and leaving the field ends there.
TEST(PPSPTextField, AControlDestroyedWhileItsRangeMessageShowsIsNotTouchedAgain) {
    MessageBundle bundle;
    auto script = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scope(script);
    // A raw owner is used because the control is deleted from inside the alert; the QPointer turns
    // null when that happens.
    QPointer<PPSPUI> control = new PPSPUI();
    toolkit::setFrame(control, {0, 0, 400, 72});
    control->setControlDictionary(
        {{"mainKeyword", "Num"}, {"control_type", "TextField_number"}, {"min", "10"}, {"max", "500"}}, nullptr);
    control->updateControl();
    // Runs when an alert comes up that has no scripted answer, so the control is deleted while the
    // code that ends the edit is still on the call stack.
    script->setUnansweredHandler([&](const toolkit::ScriptedPresenter::Record&) { delete control.data(); });
    // Setting the value still reports success, although the control no longer exists when the call
    // returns.
    EXPECT_TRUE(toolkit::UserInput::set(control, "5"));
    EXPECT_TRUE(control.isNull());
    ASSERT_EQ(script->alerts().size(), 1u);
    EXPECT_EQ(script->alerts()[0].messageText, "Enter a value from 10 to 500.");
}

TEST(PPSPTextField, WithoutTheMessageBundleNothingIsShownButTheValueIsClamped) {
    auto script = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scope(script);
    auto f = numberField(PPSPTextField::kNumber1, 0, 9.9);
    // setText goes past the filter, so ending the edit meets 12 with a maximum of 9.9. That no
    // message appears depends on earlier tests having cleared the bundle.
    f->setText("12");
    f->textDidEndEditing();
    EXPECT_TRUE(script->alerts().empty());
    EXPECT_EQ(f->text().toStdString(), "9.9");
}

TEST(PPSPTextField, FormatsAndClampingHelpers) {
    auto f = numberField(PPSPTextField::kNumber3, -1, 2);
    EXPECT_EQ(f->unitFormat(), "%.03f");
    EXPECT_EQ(f->unitCFormat(), "%.03f");
    EXPECT_EQ(f->maxDigit(), 5);  // "2.000"
    // The value is clamped first and then formatted: 3.14159 becomes 2, shown as "2.000".
    f->setDoubleValue(3.14159);
    EXPECT_EQ(f->text().toStdString(), "2.000");
    f->setDoubleValue(-0.5);
    EXPECT_EQ(f->text().toStdString(), "-0.500");
    // The fraction is dropped toward zero: -0.5 gives 0, not -1.
    EXPECT_EQ(f->intValueInRange(), 0);
    // A new unit code rewrites the text already shown, here from "-0.500" to "-0.5".
    f->setUnit(PPSPTextField::kNumber1);
    EXPECT_EQ(f->text().toStdString(), "-0.5");
}

TEST(PPSPTextField, LayoutFieldAnswersValidateRequests) {
    PPSPTextField f;
    // A field set up this way is numeric and has no real upper bound until setMax is called.
    f.initFromLayout();
    EXPECT_TRUE(f.isNum());
    EXPECT_EQ(f.unit(), PPSPTextField::kNumberLayout);
    EXPECT_EQ(f.maxDigit(), 4);
    EXPECT_EQ(f.maxValue(), DBL_MAX);
    f.setMin(1);
    f.setMax(10);
    f.setText("50");
    // The field listens for VALIDATE. 50 is over the maximum of 10, so it clamps the text and
    // answers with one cancel post; the second request finds 10 in range and gets no answer.
    int cancels = countPosts("TEXTFIELD_VALIDATE_CANCEL", [] { NotifyUnit::postNotificationName("VALIDATE"); });
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(f.text().toStdString(), "10");
    cancels = countPosts("TEXTFIELD_VALIDATE_CANCEL", [] { NotifyUnit::postNotificationName("VALIDATE"); });
    EXPECT_EQ(cancels, 0);
}

TEST(PPSPSecureTextField, HidesCharactersAndAcceptsAnyText) {
    PPSPSecureTextField f;
    f.setUnit(PPSPTextField::kTextFree);
    EXPECT_EQ(f.echoMode(), QLineEdit::Password);
    toolkit::userType(&f, "sécret 1");
    EXPECT_EQ(f.text().toStdString(), "sécret 1");
    PPSPSecureTextField n;
    n.setNum(true);
    n.setUnit(PPSPTextField::kNumber0);
    n.setMax(99);
    n.setMin(1);
    // The minimum is 1, which makes PPSPTextField refuse a leading zero, but the secure field
    // accepts it. Length still counts: "99" fits and "999" does not.
    EXPECT_TRUE(n.acceptsEdit("05"));   // no leading-zero rule
    EXPECT_TRUE(n.acceptsEdit("99"));
    EXPECT_FALSE(n.acceptsEdit("999"));  // too long
    EXPECT_FALSE(n.acceptsEdit("1.5"));
}
