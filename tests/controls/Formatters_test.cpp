/*
 * Types into, pastes into and leaves line edits to check the formatters that limit length, bytes,
 * characters and validity, and the converter between shown and stored text. A scripted presenter
 * takes the beeps and alerts, so a test can count them. Preferred languages are shared by the
 * whole process and decide the default encoding and the standard escape rules, so they are set
 * before a formatter or converter is attached and reset at the end of the test.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "foundation/Preferences.h"
#include "panes/controls/FormatterAttachment.h"
#include "panes/controls/MaxBytesFormatter.h"
#include "panes/controls/MaxLengthFormatter.h"
#include "panes/controls/StringEscapeConverter.h"
#include "panes/controls/ValidationFormatter.h"
#include "toolkit/Presenter.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/TextFieldDelegate.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

namespace {

// The script must be declared before the scope: members are initialised in declaration order, and
// the scope is built from the script.
struct Scripted {
    std::shared_ptr<toolkit::ScriptedPresenter> script = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scope{script};
};

std::string text(const QLineEdit& f) { return f.text().toStdString(); }

}  // namespace

TEST(Formatters, BytesCountTwiceForDoubleByteCharactersOfTheDefaultEncoding) {
    // With Japanese preferred, each kana counts as two bytes: five fill the limit of 10, and the
    // sixth is refused with one beep.
    foundation::Preferences::setPreferredLanguages({"ja"});
    Scripted s;
    QLineEdit bytes;
    MaxBytesFormatter::setMaxBytesFormatter(&bytes, 10);
    toolkit::userType(&bytes, "あいうえおか");
    EXPECT_EQ(text(bytes), "あいうえお");
    EXPECT_EQ(s.script->beeps(), 1);
    QLineEdit chars;
    // The same limit of 10 counts characters here, so ten of the eleven kana stay.
    MaxLengthFormatter::setMaxLengthFormatter(&chars, 10);
    toolkit::userType(&chars, "あいうえおかきくけこさ");
    EXPECT_EQ(text(chars), "あいうえおかきくけこ");
    foundation::Preferences::reset();
}

TEST(Formatters, AnOverLongPasteIsRefusedAsAWhole) {
    Scripted s;
    QLineEdit field;
    attachMaxLengthFormatterWithEscape(&field, 255, "Up to %d characters");
    field.setText("Report");
    // Selects "po", so the paste would leave 4 + 300 characters, over the limit of 255. The
    // refusal must keep both the text and this selection.
    field.setSelection(2, 2);
    toolkit::userPaste(&field, std::string(300, 'x'));
    EXPECT_EQ(text(field), "Report");
    EXPECT_EQ(field.selectionStart(), 2);
    EXPECT_EQ(field.selectedText().toStdString(), "po");
    EXPECT_EQ(s.script->beeps(), 1);
    EXPECT_EQ(field.placeholderText().toStdString(), "Up to 255 characters");
    EXPECT_EQ(field.toolTip().toStdString(), "Up to 255 characters");
}

TEST(Formatters, ControlCharactersAndCharacterSets) {
    Scripted s;
    QLineEdit field;
    auto* f = MaxLengthFormatter::setMaxLengthFormatter(&field, 20);
    toolkit::userType(&field, "a\tb");
    EXPECT_EQ(text(field), "ab");
    // Until this is switched on, a typed tab is dropped and the characters around it stay.
    f->setControlCharactersEnabled(true);
    toolkit::userType(&field, "\t");
    EXPECT_EQ(text(field), "ab\t");

    QLineEdit digits;
    // A pattern can fail to parse, as the unclosed "[a-" below does, so ok() is checked before the
    // set is dereferenced.
    auto set = CharacterSet::fromPattern("[0-9]");
    ASSERT_TRUE(set.ok());
    MaxBytesFormatterWithCharacterSet::setMaxBytesFormatter(&digits, 5, *set);
    toolkit::userType(&digits, "12a3");
    EXPECT_EQ(text(digits), "123");
    EXPECT_FALSE(CharacterSet::fromPattern("[a-").ok());
}

TEST(Formatters, MinimumStopsAShortTextButNotAnEmptyOne) {
    Scripted s;
    QWidget window;
    auto* field = new QLineEdit(&window);
    toolkit::setRepresentedObject(field, foundation::Dictionary{{"title", "Name"}});
    // The minimum of 4 is checked on leaving, not while typing. An empty field may be left, "abc"
    // may not, and "abcd" may again. The alert takes the field's name from the represented
    // object's title.
    MaxBytesFormatter::setLengthFormatter(field, 4, 20);
    EXPECT_TRUE(toolkit::userLeave(field));
    toolkit::userType(field, "abc");
    EXPECT_FALSE(toolkit::userLeave(field));
    ASSERT_EQ(s.script->alerts().size(), 1u);
    EXPECT_EQ(s.script->alerts()[0].messageText, "Please specify at least 4 characters for Name.");
    toolkit::userType(field, "d");
    EXPECT_TRUE(toolkit::userLeave(field));
}

TEST(Formatters, EscapedStoredFormOnAWesternSystem) {
    foundation::Preferences::setPreferredLanguages({"en"});
    Scripted s;
    QLineEdit field;
    attachMaxBytesFormatterWithEscape(&field, 64, "");
    toolkit::userType(&field, "say \"hi\"");
    // The object value is the stored form, with a backslash before each quote. Setting it goes the
    // other way: a doubled backslash shows as one, and backslash-n as a line break.
    EXPECT_EQ(toolkit::objectValue(&field), foundation::Value("say \\\"hi\\\""));
    toolkit::setObjectValue(&field, "a\\\\b\\nc");
    EXPECT_EQ(text(field), "a\\b\nc");
    foundation::Preferences::reset();
}

TEST(Formatters, StandardRulesFollowTheLanguage) {
    foundation::Preferences::setPreferredLanguages({"ja"});
    StringEscapeConverter ja;
    attachEscapeRule(ja);
    EXPECT_EQ(ja.unEscape("\\\\"), "\u00A5");
    // Yen sign and backslash share one stored form, a doubled backslash, so these two characters
    // become four backslashes.
    EXPECT_EQ(ja.escape("\u00A5\\"), "\\\\\\\\");
    foundation::Preferences::setPreferredLanguages({"en"});
    StringEscapeConverter en;
    attachEscapeRule(en);
    EXPECT_EQ(en.unEscape("\\\\"), "\\");
    // U+2028 and the newline are both stored as backslash-n, so reading back gives a plain newline
    // for either.
    EXPECT_EQ(en.escape("line\u2028next\n"), "line\\nnext\\n");
    EXPECT_EQ(en.unEscape("line\\nnext"), "line\nnext");
    foundation::Preferences::reset();
}

TEST(Formatters, ConverterAppliesTheFirstMatchingRuleAndNeverLoops) {
    StringEscapeConverter c = StringEscapeConverter::emptyConverter();
    EXPECT_EQ(c.escape("abc"), "abc");
    // Rules are tried in the order added, at each position. In "aab" the first "a" does not start
    // "ab" and becomes Y, then "ab" becomes X. An empty pattern must be ignored, as it would match
    // without moving forward.
    c.replace("ab", "X");
    c.replace("a", "Y");
    c.replace("", "never");
    EXPECT_EQ(c.escape("aab"), "YX");
    EXPECT_EQ(c.unEscape("XY"), "aba");
}

TEST(Formatters, PageRanges) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"1-3,5", true}, {"-4", true},   {"7-", true},   {" 1 - 3 , 5 ", true}, {"", true},
                 {"2,,4", true},  {"0", false},   {"5-3", false}, {"3a", false},         {"1-2-3", false},
                 {"-", false},    {",", false},   {"0-4", false}, {"99999999999999999999", false}};
    // Either end of a range may be left open, and empty entries pass beside a real one, but a lone
    // "-" or "," does not. Pages start at 1, and a number too large to hold is invalid.
    for (const auto& c : cases) EXPECT_EQ(PageRangeFormatter::isValidPageRange(c.text), c.valid) << c.text;
}

TEST(Formatters, AddressLists) {
    // Leading separators are skipped, but at least one word must remain, so ";;" fails. A text of
    // 128 letters passes and one of 129 fails.
    EXPECT_TRUE(MailAddressFormatter::isValidAddressList(" ;word,second "));
    EXPECT_TRUE(MailAddressFormatter::isValidAddressList("a@example.org"));
    EXPECT_FALSE(MailAddressFormatter::isValidAddressList(";;"));
    EXPECT_FALSE(MailAddressFormatter::isValidAddressList(""));
    EXPECT_FALSE(MailAddressFormatter::isValidAddressList(std::string(129, 'a')));
    EXPECT_TRUE(MailAddressFormatter::isValidAddressList(std::string(128, 'a')));
}

TEST(Formatters, ValidityIsCheckedOnlyInAVisibleWindow) {
    Scripted s;
    QWidget window;
    auto* field = new QLineEdit(&window);
    // The set admits every code point, so the page-range check alone can object to "5-3".
    auto all = CharacterSet::fromPattern("[\\u0000-\\U0010FFFF]");
    ASSERT_TRUE(all.ok());
    PageRangeFormatter::setValidationFormatter(field, 64, *all, "Enter a page range.");
    toolkit::userType(field, "5-3");
    EXPECT_TRUE(toolkit::userLeave(field));  // the window is not shown
    window.show();
    EXPECT_FALSE(toolkit::userLeave(field));
    // One alert in total shows that leaving the hidden window raised none.
    ASSERT_EQ(s.script->alerts().size(), 1u);
    EXPECT_EQ(s.script->alerts()[0].messageText, "Enter a page range.");
}
