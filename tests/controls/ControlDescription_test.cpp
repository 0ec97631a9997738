/*
 * Checks how the descriptions of option controls are read, from a single value pattern up to the
 * file a bundle's description comes from. The pattern, rule and control tests build their
 * dictionaries in memory and ask for the derived facts: match kind, label, child names, date. The
 * description tests work on files, either the test data folder or a temporary bundle tree, and
 * follow the path from a bundle to its description file and on to the copy kept of it. Tests share
 * no objects, but the preferred languages are process-wide state, so the test that sets them also
 * resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SharedPropertyList.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/UIDescription.h"
#include "panes/controls/ValuePattern.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Dictionary;

// Both thresholds are strict: 9.5 is less than 10 and matches, while 10 itself matches neither
// "__LESS__:10" nor "__GREATER__:10". The value "__ALL__" must not be compared as a number. Read
// as 0 it would fall below 50 and above -1, and both of those rows would wrongly match.
TEST(ValuePattern, MatchTypesAndThresholds) {
    struct Case {
        const char* pattern;
        const char* value;
        MatchType type;
        const char* threshold;
    } cases[] = {
        {"__LESS__:10", "9.5", MatchType::Less, "10"},
        {"__LESS__:10", "10", MatchType::None, ""},
        {"__GREATER__:10", "10.01", MatchType::Greater, "10"},
        {"__GREATER__:10", "10", MatchType::None, ""},
        {"__LESS__:50", "__ALL__", MatchType::None, ""},
        {"__GREATER__:-1", "__ALL__", MatchType::None, ""},
        {"__ALL__", "__ALL__", MatchType::Equal, ""},
        {"A4", "A4", MatchType::Equal, ""},
        {"A4", "A3", MatchType::None, ""},
    };
    for (const auto& c : cases) {
        MatchType t = ValuePattern::conflictedType(c.pattern, c.value);
        EXPECT_EQ(t, c.type) << c.pattern << " vs " << c.value;
        // The threshold depends on the match type found, not on the pattern alone: "__LESS__:10"
        // gives "10" after a Less match but an empty text after None. Passing `t` on checks the
        // two calls as a pair.
        EXPECT_EQ(ValuePattern::threshold(c.pattern, t), c.threshold) << c.pattern;
    }
}

// A leading double underscore separates keywords from literals: "_x" is a plain literal, while
// "__ALL" and the lower-case "__less__:1" start like keywords, match none exactly and so are
// malformed.
TEST(ValuePattern, ParseTellsKindsAndBounds) {
    using Kind = ValuePattern::Parsed::Kind;
    struct Case {
        const char* pattern;
        Kind kind;
        // Kept apart from the bound because the two can disagree: "__GREATER__: 5" yields the
        // bound 5, yet its leading space keeps the text from counting as a number.
        bool boundIsNumber;
        double bound;
    } cases[] = {
        {"A4", Kind::Literal, false, 0},
        {"", Kind::Literal, false, 0},
        {"_x", Kind::Literal, false, 0},
        {"__ALL__", Kind::All, false, 0},
        {"__ALL", Kind::Malformed, false, 0},
        {"__less__:1", Kind::Malformed, false, 0},
        {"__LESS__:10", Kind::Less, true, 10},
        {"__GREATER__:-2.5", Kind::Greater, true, -2.5},
        // Bounds that are not numbers are still bounds (the matcher reads them as 0).
        {"__LESS__:", Kind::Less, false, 0},
        {"__LESS__:abc", Kind::Less, false, 0},
        {"__GREATER__: 5", Kind::Greater, false, 5},
    };
    for (const auto& c : cases) {
        const auto p = ValuePattern::parse(c.pattern);
        EXPECT_EQ(p.kind, c.kind) << c.pattern;
        EXPECT_EQ(p.boundIsNumber, c.boundIsNumber) << c.pattern;
        // Exact comparison of doubles holds here because 10, -2.5, 5 and 0 have exact binary
        // forms; a new row with a bound such as 0.1 relies on both sides rounding alike.
        EXPECT_EQ(p.bound, c.bound) << c.pattern;
    }
    const auto less = ValuePattern::parse("__LESS__:7");
    EXPECT_EQ(less.prefix, ValuePattern::kLess);
    EXPECT_EQ(less.boundText, "7");
}

// Titles and messages count under "unrestorable_conflict" at each depth, from "Alert" at the top
// to "Deep" under the other control's value, but a title under plain "conflict" does not.
TEST(ControlDescription, LocalisableKeysAreTheTextsOfTheStringTable) {
    ControlDescription d(
        {{"mainKeyword", "Media"},
         {"control_type", "Slider"},
         {"text", "Label"},
         {"text_Page", "PaneLabel"},
         {"text_type", "numeric"},  // a field's kind, not a text
         {"text_for_message", "Message"},
         {"groupTitle", "Group"},
         {"head_text", "Head"},
         {"button_text", "Button"},
         {"min_icon_text", "Small"},
         {"max_icon_text", "Large"},
         {"text_Layout", ""},      // empty: nothing to translate
         {"text_Other", 5},        // not a text
         {"default", "NotAKey"},
         {"choices", foundation::Array{Dictionary{{"choice", "A"}, {"text", "Choice A"}},
                                       Dictionary{{"choice", "-"}, {"separator", true}}}},
         {"conflict", Dictionary{{"A", Dictionary{{"Other", Dictionary{{"B", Dictionary{{"title", "NotShown"}}}}}}}}},
         {"unrestorable_conflict",
          Dictionary{{"title", "Alert"},
                     {"A", Dictionary{{"message", "Why"},
                                      {"Other", Dictionary{{"B", Dictionary{{"title", "Deep"}, {"message", ""}}}}}}}}}});
    // The matcher wants exactly these twelve texts in any order, so a stray "NotAKey", "numeric"
    // or "NotShown", an empty text or a duplicate fails the test just as a missing key does.
    EXPECT_THAT(d.localisableKeys(),
                ::testing::UnorderedElementsAre("Label", "PaneLabel", "Message", "Group", "Head", "Button", "Small",
                                                "Large", "Choice A", "Alert", "Why", "Deep"));
}

// Flags and numbers may be written as texts or as typed values: "yes" and true both read as true,
// "12" and 2 both as integers.
TEST(ControlDescription, ValueConventionsAndChoices) {
    ControlDescription d({{"mainKeyword", "Media"},
                          {"control_type", "PopupButton"},
                          {"isEnabledIcon", "yes"},
                          {"isHidden", "no"},
                          {"isParagraph", true},
                          {"max_digit", "12"},
                          {"blank_line_count", 2},
                          {"text", "Media"},
                          {"text_Page", "Paper"},
                          {"choices", foundation::Array{Dictionary{{"choice", "A4"}, {"text", "A4"}},
                                                        Dictionary{{"choice", "-"}, {"text", ""}, {"separator", true}}}}});
    EXPECT_EQ(d.type(), ControlType::PopupButton);
    EXPECT_TRUE(d.boolFor("isEnabledIcon"));
    EXPECT_FALSE(d.boolFor("isHidden"));
    EXPECT_TRUE(d.boolFor("isParagraph"));
    EXPECT_EQ(d.intFor("max_digit"), 12);
    EXPECT_EQ(d.intFor("blank_line_count"), 2);
    EXPECT_EQ(d.labelKey(""), "Media");
    EXPECT_EQ(d.labelKey("Page"), "Paper");
    // There is no "text_Layout" here, so the label falls back to the plain "text" entry; "Page"
    // above has its own entry and gets "Paper".
    EXPECT_EQ(d.labelKey("Layout"), "Media");
    // A separator counts as a choice and keeps its row, which lets rows in a view line up with
    // this list. The assertion stops the test before the index below could run past the end.
    ASSERT_EQ(d.choices().size(), 2u);
    EXPECT_TRUE(d.choices()[1].separator);
    EXPECT_TRUE(d.formatErrors().empty());
}

// The counterpart of the separator above: an empty text is accepted only together with the
// separator flag. The message is searched for one word, so its wording can otherwise change.
TEST(ControlDescription, PopupEntryWithoutTextOrSeparatorIsAFormatError) {
    ControlDescription d({{"control_type", "PopupButton"},
                          {"choices", foundation::Array{Dictionary{{"choice", "A"}, {"text", ""}}}}});
    ASSERT_EQ(d.formatErrors().size(), 1u);
    EXPECT_NE(d.formatErrors()[0].find("separator"), std::string::npos);
}

// Only the start of the type name decides, so unfamiliar endings such as "TextField_numberish"
// still get a kind, and a name with no known start gives None instead of failing.
TEST(ControlDescription, TypesAreReadByPrefix) {
    EXPECT_EQ(controlTypeFromString("Unknown"), ControlType::None);
    EXPECT_TRUE(isTextFieldType("SecureTextField_text"));
    EXPECT_TRUE(isTextFieldType("TextField_whatever"));
    EXPECT_TRUE(isNumericFieldType("TextField_numberish"));
    EXPECT_FALSE(isNumericFieldType("TextField_text"));
}

TEST(ControlDescription, EuropeanLanguagesPickTheWwChildren) {
    ControlDescription d({{"other_controls", foundation::Array{"A", "B"}}, {"other_controls_ww", foundation::Array{"W"}}});
    EXPECT_EQ(d.childNames("de-DE"), std::vector<std::string>{"W"});
    EXPECT_EQ(d.childNames("fr"), std::vector<std::string>{"W"});
    EXPECT_EQ(d.childNames("en"), (std::vector<std::string>{"A", "B"}));
    // Without an argument, `childNames` goes by the preferred languages. With German ahead of
    // English the _ww list is chosen.
    foundation::Preferences::setPreferredLanguages({"de-DE", "en"});
    EXPECT_EQ(d.childNames(), std::vector<std::string>{"W"});
    foundation::Preferences::setPreferredLanguages({"en"});
    EXPECT_EQ(d.childNames(), (std::vector<std::string>{"A", "B"}));
    // Without this the English preference would leak into tests that run later in the same
    // process. The checks above are expectations, not assertions, so a failing one still gets
    // here.
    foundation::Preferences::reset();
    // An empty _ww list never replaces the normal one.
    ControlDescription empty({{"other_controls", foundation::Array{"A"}}, {"other_controls_ww", foundation::Array{}}});
    EXPECT_EQ(empty.childNames("de"), std::vector<std::string>{"A"});
}

// A fixed `now` keeps the results independent of the clock. What follows "now" is a signed offset,
// so "now120" adds 120 seconds even without a plus, while a bare number counts from 1970 and
// ignores `now`. `pickDate` accepts offsets of the same form.
TEST(ControlDescription, DateForms) {
    foundation::Date now{1'000'000};
    EXPECT_EQ(dateFromDateForm("now", now).secondsSince1970, 1'000'000);
    EXPECT_EQ(dateFromDateForm("now-3600", now).secondsSince1970, 1'000'000 - 3600);
    EXPECT_EQ(dateFromDateForm("now120", now).secondsSince1970, 1'000'120);
    EXPECT_EQ(dateFromDateForm("86400", now).secondsSince1970, 86400);
    // The fraction is cut off, not rounded: 1234.9 gives "1234".
    EXPECT_EQ(secondsText({1234.9}), "1234");
}

// A rule is looked up by the control's own value, and a value without rules gives an empty list.
// An entry holding a dictionary speaks of single items of the other control, which
// `isItemDictionary` marks.
TEST(ValuePattern, RuleEntriesForAnOwnValue) {
    Dictionary condition{{"On", Dictionary{{"Other", true}, {"Popup", Dictionary{{"A", true}, {"B", false}}}}}};
    auto entries = conditionEntries(condition, "On");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].keyword, "Other");
    EXPECT_TRUE(entries[0].enable);
    EXPECT_TRUE(entries[1].isItemDictionary);
    EXPECT_TRUE(conditionEntries(condition, "Off").empty());
    Dictionary cooperation{{"On", Dictionary{{"Duplex", "None"}, {"Flag", true}}}};
    auto forced = cooperationEntries(cooperation, "On");
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(forced[0], (std::pair<std::string, std::string>{"Duplex", "None"}));
    // Forced values are passed on as texts, so the boolean true arrives as "True".
    EXPECT_EQ(forced[1].second, "True");
}

TEST(UIDescription, AlternativePathFromTheOwningBundle) {
    std::string bundle = std::string(PPDE_TEST_DATA) + "/controls/Controls.plugin";
    // No "NWPOD": the bundle's own "UI" resource is the description.
    EXPECT_EQ(UIDescription::alternativePath(bundle + "/Contents/PlugIns/Pane.bundle"), "");
    foundation::Bundle b(bundle);
    EXPECT_EQ(UIDescription::pathForBundle(b), bundle + "/Contents/Resources/UI.plist");
    UIDescription ui = UIDescription::forBundle(b);
    EXPECT_TRUE(ui.contains("Staple"));
    // One broken entry does not spoil the rest: "Staple" is still found, and the single error
    // starts with the name of the faulty entry.
    auto errors = ui.formatErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].substr(0, 7), "Broken:");
}

TEST(UIDescription, APanePlugInInsideTheMainBundleUsesTheMainBundlesNwpodFile) {
    ppdetest::TempDir dir;
    const std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    dir.write("Main.plugin/Contents/Info.plist", plist + "<key>NWPOD</key><string>Model_X</string></dict></plist>");
    dir.write("Main.plugin/Contents/Resources/Model_X.plist",
              plist + "<key>Media</key><dict><key>mainKeyword</key><string>Media</string></dict></dict></plist>");
    dir.write("Main.plugin/Contents/PlugIns/Pane.bundle/Contents/Info.plist", plist + "</dict></plist>");
    // The pane's own description exists but is empty, so finding "Media" below proves that the
    // main bundle's file was the one read.
    dir.write("Main.plugin/Contents/PlugIns/Pane.bundle/Contents/Resources/UI.plist", plist + "</dict></plist>");
    std::string expected = dir.path() + "/Main.plugin/Contents/Resources/Model_X.plist";
    foundation::Bundle pane(dir.path() + "/Main.plugin/Contents/PlugIns/Pane.bundle");
    EXPECT_EQ(UIDescription::pathForBundle(pane), expected);
    EXPECT_TRUE(UIDescription::forBundle(pane).contains("Media"));
    // A named file that does not exist falls back to the bundle's own "UI".
    dir.write("Main.plugin/Contents/Info.plist", plist + "<key>NWPOD</key><string>Missing</string></dict></plist>");
    // The same `pane` object is asked again after the main bundle's Info.plist was rewritten, so
    // the lookup has to notice the new name instead of answering from the earlier one.
    EXPECT_EQ(UIDescription::alternativePath(pane.path()), "");
    EXPECT_EQ(UIDescription::pathForBundle(pane), pane.path() + "/Contents/Resources/UI.plist");
}

TEST(UIDescription, SharedCopyFollowsChangesOfTheFile) {
    ppdetest::TempDir dir;
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    dir.write("B.bundle/Contents/Info.plist", head + "</dict></plist>");
    dir.write("B.bundle/Contents/Resources/UI.plist", head + "<key>A</key><dict/></dict></plist>");
    foundation::Bundle b(dir.path() + "/B.bundle");
    auto first = UIDescription::sharedForBundle(b);
    // Compares the shared handles, not their contents: an unchanged file must not be parsed into a
    // second copy.
    EXPECT_EQ(UIDescription::sharedForBundle(b), first);
    EXPECT_TRUE(first->contains("A"));
    // "Bee" makes the file two bytes longer than "A" did, so the change shows in the size even if
    // both writes get the same modification time.
    dir.write("B.bundle/Contents/Resources/UI.plist", head + "<key>Bee</key><dict/></dict></plist>");
    EXPECT_TRUE(UIDescription::sharedForBundle(b)->contains("Bee"));
}

// 1e400 exceeds the range of a double, and 1e300 fits a double but no 64-bit integer. Both end at
// the last second of the year 9999, and the negative offset ends at the start of year 1.
TEST(ControlDescription, DatesBeyondTheCalendarStayAtItsEnds) {
    foundation::Date now{0};
    EXPECT_EQ(dateFromDateForm("1e400", now).secondsSince1970, 253402300799.0);
    EXPECT_EQ(dateFromDateForm("now-1e400", now).secondsSince1970, -62135596800.0);
    EXPECT_EQ(secondsText({1e300}), "253402300799");
}

// The kept copies of parsed files: a file that changes is read again, also
// when only its modification time tells (same size); a missing file or a
// folder keeps nothing, and a file that appears later is found.
TEST(UIDescription, KeptCopiesAreReadAgainWhenTheFileChanges) {
    using foundation::PropertyList;
    using foundation::SharedPropertyList;
    struct Reader {
        const char* name;
        std::function<std::string(const std::string&)> typeOf;
    };
    const Reader readers[] = {
        {"shared property list",
         [](const std::string& path) {
             auto v = SharedPropertyList::readFile(path);
             return v ? (*v)->dictionaryOr()["c"].dictionaryOr().stringFor("type") : std::string("<none>");
         }},
        {"UI description",
         [](const std::string& path) {
             auto d = UIDescription::sharedForFile(path);
             return d->dictionary().empty() ? std::string("<none>")
                                            : d->dictionary()["c"].dictionaryOr().stringFor("type");
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        ppdetest::TempDir dir;
        const std::string file = dir.path() + "/UI.plist";
        auto write = [&](const char* type) {
            dir.write("UI.plist", PropertyList::writeXml(Dictionary{{"c", Dictionary{{"type", type}}}}));
        };
        // Reading before the file exists also checks that the failure is not remembered once the
        // file appears.
        EXPECT_EQ(r.typeOf(file), "<none>");
        write("popup");
        EXPECT_EQ(r.typeOf(file), "popup");
        const auto time = std::filesystem::last_write_time(file);
        write("radio");  // as long as "popup"
        // Both type names have five letters, so the size stays the same. The time is set a second
        // ahead because two quick writes may otherwise share one timestamp on a coarse file
        // system.
        std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
        EXPECT_EQ(r.typeOf(file), "radio");
        EXPECT_EQ(r.typeOf(file), "radio");
        std::filesystem::remove(file);
        // A folder now takes the file's path, so an answer of "radio" would mean the old copy was
        // served without looking at what is there.
        std::filesystem::create_directory(file);
        EXPECT_EQ(r.typeOf(file), "<none>");
    }
}
