// The option value store: registry, print option dictionary and the rule
// pipeline, on real option controls built from small descriptions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/Log.h"
#include "PaneTestSupport.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using namespace panetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using foundation::Dictionary;
using foundation::Value;
namespace tk = ppde::toolkit;

// A popup that conflicts with a paper type; the paper type has a message name.
const char* kDuplexAndMedia = R"({
  "Duplex": {"mainKeyword": "Duplex", "control_type": "PopupButton", "text": "Two-Sided", "default": "None",
    "choices": [{"choice": "None", "text": "Off"}, {"choice": "DuplexNoTumble", "text": "Long Edge"}],
    "conflict": {"DuplexNoTumble": {"MediaType": {"Envelope": {"restore": "Plain"}, "Label": {"restore": "Thick"}}}}},
  "DuplexCopy": {"mainKeyword": "Duplex", "control_type": "PopupButton", "text": "Two-Sided", "default": "None",
    "choices": [{"choice": "None", "text": "Off"}, {"choice": "DuplexNoTumble", "text": "Long Edge"}]},
  "MediaType": {"mainKeyword": "MediaType", "control_type": "PopupButton", "text": "Paper Type",
    "text_for_message": "Media", "default": "Plain",
    "choices": [{"choice": "Plain", "text": "Plain Paper"}, {"choice": "Envelope", "text": "Envelope"},
                {"choice": "Label", "text": "Labels"}, {"choice": "Thick", "text": "Thick Paper"}]}
})";

using StoreRegistry = StoreFixture;

// Three controls carry two keywords, because DuplexCopy is a second view of Duplex. The store
// lists a keyword once and keeps its controls in the order they were added.
TEST_F(StoreRegistry, KeywordsShareControlsAndTheFirstOneCounts) {
    build(kDuplexAndMedia);
    EXPECT_THAT(store.mainKeywords(), ElementsAre("Duplex", "MediaType"));
    EXPECT_THAT(store.controlsOf("Duplex"), ElementsAre(ui("Duplex"), ui("DuplexCopy")));
    store.addControl(ui("Duplex"));  // the same control again changes nothing
    EXPECT_EQ(store.controlsOf("Duplex").size(), 2u);

    // Setting gives every control the value, runs no rule and posts nothing.
    store.setStringValue("Duplex", std::string("DuplexNoTumble"));
    // The value was set by keyword, so the copy must hold it too. MediaType is Plain, and no alert
    // or notification may come from this direct way of setting.
    EXPECT_EQ(ui("DuplexCopy")->getStringValue(), "DuplexNoTumble");
    EXPECT_THAT(posted, IsEmpty());
    EXPECT_THAT(presenter_->alerts(), IsEmpty());
}

// Views can be deleted while the store lives on, so the store must forget a control when it is
// destroyed. Otherwise the later calls would reach a dead pointer.
TEST_F(StoreRegistry, DestroyedViewsDropOutOfTheStore) {
    build(kDuplexAndMedia);
    delete ui("Duplex");  // a pane's view went away while the store lives on
    EXPECT_THAT(store.controlsOf("Duplex"), ElementsAre(ui("DuplexCopy")));
    delete ui("DuplexCopy");
    // With its last control gone the keyword has no value left to report, so it is missing from
    // the dictionary rather than present with an empty text.
    EXPECT_FALSE(store.getAllValueDictionary().contains("Duplex"));
    ppde::NotifyUnit::postNotificationName("Duplex");
    store.setSettings(parseDescription(R"({"Duplex": "DuplexNoTumble"})"));
    // The notification and the settings above named an option without controls. Both have to pass
    // without effect, and reading the option gives no value instead of an empty one.
    EXPECT_EQ(store.getStringValue("Duplex"), std::nullopt);
    EXPECT_EQ(value("MediaType"), "Plain");
}

// Label has no main keyword, so neither it nor the Hidden child it lists is registered, although
// Hidden has a keyword of its own. Staple has one, and its child StapleCount is registered right
// after it.
TEST_F(StoreRegistry, ControlWithoutKeywordRegistersNothingButChildrenOfOthersAreRegistered) {
    build(R"({
      "Label": {"text": "Just a label", "other_controls": ["Hidden"]},
      "Hidden": {"mainKeyword": "Hidden", "control_type": "TextField_text"},
      "Staple": {"mainKeyword": "Staple", "control_type": "CheckBox", "text": "Staple", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "other_controls": ["StapleCount"]},
      "StapleCount": {"mainKeyword": "StapleCount", "control_type": "TextField_text", "default": "1"}
    })");
    EXPECT_THAT(store.mainKeywords(), ElementsAre("Staple", "StapleCount"));
}

TEST_F(StoreRegistry, DictionaryReportsUnsupportedValuesAndEmptyTexts) {
    build(R"({
      "Duplex": {"mainKeyword": "Duplex", "control_type": "PopupButton", "default": "None",
        "choices": [{"choice": "None", "text": "Off"}, {"choice": "DuplexNoTumble", "text": "Long Edge"}]},
      "Name": {"mainKeyword": "Name", "control_type": "TextField_text"},
      "Flag": {"mainKeyword": "Flag", "control_type": "CheckBox", "text": "Flag", "default": "True",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}]}
    })");
    // Booklet is not among the choices of Duplex. The store must still report it unchanged, so a
    // value the current description does not offer is not silently replaced by the default.
    store.setStringValue("Duplex", std::string("Booklet"));
    const auto values = store.getAllValueDictionary();
    EXPECT_EQ(values.stringFor("Duplex"), "Booklet");
    EXPECT_EQ(values.stringFor("Name"), "");
    // Checks the key itself, since an option with an empty text must be reported as empty and not
    // left out.
    EXPECT_TRUE(values.contains("Name"));
    EXPECT_EQ(values.stringFor("Flag"), "True");
}

// The same option shown in two panes: a change made in either view shows in
// the other, whether the view hands its value along with the change (pop-ups,
// check boxes) or not (fields, radio rows), and the rules see the new value.
TEST_F(StoreRegistry, AChangeInOneViewShowsInEveryViewOfTheOption) {
    // Four options have two views each, one pair for each kind of control. Only the first Pop view
    // has the cooperation rule, and Follow shows whether it ran.
    const char* twoPanes = R"({
      "Pop": {"mainKeyword": "Pop", "control_type": "PopupButton", "text": "Pop", "default": "A",
        "choices": [{"choice": "A", "text": "A"}, {"choice": "B", "text": "B"}],
        "cooperation": {"B": {"Follow": "fromB"}}},
      "PopCopy": {"mainKeyword": "Pop", "control_type": "PopupButton", "text": "Pop", "default": "A",
        "choices": [{"choice": "A", "text": "A"}, {"choice": "B", "text": "B"}]},
      "Flag": {"mainKeyword": "Flag", "control_type": "CheckBox", "text": "Flag", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}]},
      "FlagCopy": {"mainKeyword": "Flag", "control_type": "CheckBox", "text": "Flag", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}]},
      "Name": {"mainKeyword": "Name", "control_type": "TextField_text"},
      "NameCopy": {"mainKeyword": "Name", "control_type": "TextField_text"},
      "Rows": {"mainKeyword": "Rows", "control_type": "RadioButton", "default": "One",
        "choices": [{"choice": "One", "text": "One"}, {"choice": "Two", "text": "Two"}]},
      "RowsCopy": {"mainKeyword": "Rows", "control_type": "RadioButton", "default": "One",
        "choices": [{"choice": "One", "text": "One"}, {"choice": "Two", "text": "Two"}]},
      "Follow": {"mainKeyword": "Follow", "control_type": "TextField_text"}
    })";
    // The rows run in order and each pair goes both ways. The first row moves the option off its
    // default and the second moves it back or on from the other view, so every row is a real
    // change.
    struct Case {
        const char* changed;
        const char* other;
        const char* value;
    } cases[] = {
        {"Pop", "PopCopy", "B"},      {"PopCopy", "Pop", "A"},          {"Flag", "FlagCopy", "True"},
        {"FlagCopy", "Flag", "False"}, {"Name", "NameCopy", "typed"},    {"NameCopy", "Name", "retyped"},
        {"Rows", "RowsCopy", "Two"},   {"RowsCopy", "Rows", "One"},
    };
    build(twoPanes);
    for (const auto& c : cases) {
        set(c.changed, c.value);
        // Two control names share one keyword, so the store is asked by the keyword and not by the
        // name used in the description.
        const std::string keyword = ui(c.changed)->mainKeyword();
        EXPECT_EQ(ui(c.other)->getStringValue(), std::string(c.value)) << c.changed;
        EXPECT_EQ(value(keyword), c.value) << c.changed;
        // Only B has a cooperation. Going back to A leaves Follow at fromB, so the check makes
        // sense just for this row.
        if (std::string(c.value) == "B") {
            EXPECT_EQ(value("Follow"), "fromB");  // the rules saw the new value
        }
    }
}

using StorePipeline = StoreFixture;

// Long Edge conflicts with an Envelope, whose restore value is Plain. Answering Yes keeps the new
// Duplex value and changes the paper instead.
TEST_F(StorePipeline, ConflictAsksWithTheExactTextAndYesRestoresTheOtherOption) {
    build(kDuplexAndMedia);
    choose("MediaType", "Envelope");
    // Drops the notifications of the paper change, so the list checked at the end holds those of
    // the Duplex change alone.
    posted.clear();
    // The answer is lined up before the choice, because the question comes up while the choice is
    // being handled.
    presenter_->answer(tk::AlertFirstButtonReturn);
    choose("Duplex", "DuplexNoTumble");

    const auto alerts = presenter_->alerts();
    ASSERT_EQ(alerts.size(), 1u);
    const auto& alert = alerts[0];
    // The paper appears as Media, its text_for_message, and not under its normal text Paper Type.
    // Values appear by their displayed text, and the lines are separated by carriage returns.
    EXPECT_EQ(alert.messageText,
              "The following properties cannot be set at the same time.\r[Two-Sided]:[Long Edge]\r"
              "[Media]:[Envelope]\r"
              "\rDo you want to change to the following settings to enable the selection?\r"
              "[Media]:[Plain Paper]\r");
    EXPECT_THAT(alert.buttons, ElementsAre("Yes", "No"));
    EXPECT_EQ(value("MediaType"), "Plain");
    EXPECT_EQ(value("Duplex"), "DuplexNoTumble");
    // The restored option settles before the change is finished: depth first.
    EXPECT_THAT(posted, ElementsAre("Duplex", "MediaType", "ValueChangFinished_MediaType", "ValueChangFinished_Duplex"));
}

// The choice is made in DuplexCopy, which declares no conflict. The question still comes, because
// the rules of the keyword's first control apply to every view of it.
TEST_F(StorePipeline, NoRestoresEveryControlOfTheKeywordInEveryPane) {
    build(kDuplexAndMedia);
    choose("MediaType", "Envelope");
    posted.clear();
    presenter_->answer(tk::AlertSecondButtonReturn);
    choose("DuplexCopy", "DuplexNoTumble");  // the copy in another pane

    EXPECT_EQ(presenter_->alerts().size(), 1u);
    EXPECT_EQ(ui("Duplex")->getStringValue(), "None");
    // No has to reset both views. Resetting only the one that was clicked would leave two panes
    // showing different values for one option.
    EXPECT_EQ(ui("DuplexCopy")->getStringValue(), "None");
    EXPECT_EQ(value("MediaType"), "Envelope");
    EXPECT_THAT(posted, ElementsAre("Duplex"));  // no finished notification
}

// Choosing a1 matches two conflicts at once, with B at b1 and D at d0. Both want to restore C, to
// c1 and to c2, and the entry met first wins.
TEST_F(StorePipeline, FirstRestoreEntryForAKeywordWins) {
    build(R"({
      "A": {"mainKeyword": "A", "control_type": "PopupButton", "default": "a0",
        "choices": [{"choice": "a0", "text": "a0"}, {"choice": "a1", "text": "a1"}],
        "conflict": {"a1": {"B": {"b1": {"restore": {"C": "c1", "B": "b0"}}},
                            "D": {"d0": {"restore": {"C": "c2"}}}}}},
      "B": {"mainKeyword": "B", "control_type": "PopupButton", "default": "b1",
        "choices": [{"choice": "b0", "text": "b0"}, {"choice": "b1", "text": "b1"}]},
      "C": {"mainKeyword": "C", "control_type": "PopupButton", "default": "c0",
        "choices": [{"choice": "c0", "text": "c0"}, {"choice": "c1", "text": "c1"}, {"choice": "c2", "text": "c2"}]},
      "D": {"mainKeyword": "D", "control_type": "PopupButton", "default": "d0",
        "choices": [{"choice": "d0", "text": "d0"}]}
    })");
    auto record = store.conflictInfo("A", "a1");
    ASSERT_TRUE(record);
    // The order is that of the rule text, and C is listed once although two entries name it.
    EXPECT_THAT(record->restoreKeyList, ElementsAre("C", "B"));
    EXPECT_EQ(record->restoreValueOf("C"), "c1");
    // D counts as conflicting although no restore entry gives it a value, so the conflicted list
    // and the restore list can differ.
    EXPECT_THAT(record->conflictedKeyList, ElementsAre("B", "D"));

    presenter_->answer(tk::AlertFirstButtonReturn);
    choose("A", "a1");
    EXPECT_EQ(value("C"), "c1");
    EXPECT_EQ(value("B"), "b0");
}

// The __ALL__ pattern matches whatever value Duplex takes. It is meant for a person's change, so
// applying a whole set of settings must not trigger it.
TEST_F(StorePipeline, AllPatternAsksForUserChangesButNeverDuringSetSettings) {
    build(R"({
      "Duplex": {"mainKeyword": "Duplex", "control_type": "PopupButton", "text": "Two-Sided", "default": "None",
        "choices": [{"choice": "None", "text": "Off"}, {"choice": "DuplexNoTumble", "text": "Long Edge"}],
        "conflict": {"__ALL__": {"MediaType": {"Envelope": {"restore": "Plain"}}}}},
      "MediaType": {"mainKeyword": "MediaType", "control_type": "PopupButton", "text": "Paper Type", "default": "Plain",
        "choices": [{"choice": "Plain", "text": "Plain Paper"}, {"choice": "Envelope", "text": "Envelope"}]}
    })");
    // Envelope together with Long Edge meets the rule, yet both values must stay as they were
    // given. A question or a restoration here would alter saved settings while they are applied.
    store.setSettings(parseDescription(R"({"MediaType": "Envelope", "Duplex": "DuplexNoTumble"})"));
    EXPECT_THAT(presenter_->alerts(), IsEmpty());
    EXPECT_EQ(value("Duplex"), "DuplexNoTumble");
    EXPECT_EQ(value("MediaType"), "Envelope");

    presenter_->answer(tk::AlertFirstButtonReturn);
    choose("Duplex", "None");
    // Even going back to None asks, since the pattern does not look at the value. The text
    // therefore names just the option, and no conflicting pair is listed.
    EXPECT_THAT(alertTexts(), ElementsAre("Do you want to change the settings to the following in order to change "
                                          "[Two-Sided]?\r[Paper Type]:[Plain Paper]\r"));
    EXPECT_EQ(value("MediaType"), "Plain");
}

// Observers of a finished change can tell from isCollectiveChange whether it came from applying
// settings or from one user change. The flag has to fall back afterwards.
TEST_F(StorePipeline, SetSettingsMarksItsFinishedNotificationsCollective) {
    build(kDuplexAndMedia);
    std::vector<std::string> flags;
    foundation::Subscription recording = ppde::NotifyUnit::addObserver(
        [&](const foundation::Notification& n) { flags.push_back(n.userInfo.stringFor("isCollectiveChange")); },
        "ValueChangFinished_MediaType");
    // Unknown has no control and is passed over without stopping the entries after it. Duplex
    // arrives as a boolean, not as a text.
    store.setSettings(parseDescription(R"({"MediaType": "Label", "Unknown": "x", "Duplex": true})"));
    choose("MediaType", "Envelope");
    // The observer writes into a local vector by reference, so it is stopped while that vector
    // still exists.
    recording.cancel();
    // One entry comes from each change of MediaType: True from the settings, then False from the
    // user's choice.
    EXPECT_THAT(flags, ElementsAre("True", "False"));
    EXPECT_FALSE(store.isCollectiveChange());
    EXPECT_EQ(ui("DuplexCopy")->value(), "True");  // booleans arrive as "True" / "False"
}

// Announcing an option whose value did not change still applies its conditions, so enabling is
// right from the start. Hide and cooperation rules wait for a real change.
TEST_F(StorePipeline, UnchangedValueRunsNoRuleButItsConditions) {
    build(R"({
      "Staple": {"mainKeyword": "Staple", "control_type": "CheckBox", "text": "Staple", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "condition": {"False": {"Count": false}, "True": {"Count": true}},
        "hide": {"False": {"Note": true}},
        "cooperation": {"False": {"Count": "9"}}},
      "Count": {"mainKeyword": "Count", "control_type": "TextField_text", "default": "1"},
      "Note": {"mainKeyword": "Note", "control_type": "TextField_text", "text": "Note"}
    })");
    // Announcing the default: nothing changed, so no hide, no cooperation, no finish; the condition acted.
    EXPECT_FALSE(ui("Count")->isEnabled());
    // The hide rule for False asks to hide Note, so a visible Note proves that the rule did not
    // run.
    EXPECT_FALSE(ui("Note")->isHidden());
    // The cooperation for False would have written 9 here.
    EXPECT_EQ(value("Count"), "1");

    // Announced again: the condition's target is announced in turn, nothing finishes.
    ppde::NotifyUnit::postNotificationName("Staple");
    // Count follows because the condition acts on it again. No finished notification appears,
    // since neither value changed.
    EXPECT_THAT(posted, ElementsAre("Staple", "Count"));
    EXPECT_EQ(value("Count"), "1");
}

// One choice sets off a chain: a1 puts B at b1, which in turn puts C at c1. Each option a rule
// changes runs its own rules before the one that changed it is finished.
TEST_F(StorePipeline, ConditionsHideAndCooperationSettleDepthFirst) {
    build(R"({
      "A": {"mainKeyword": "A", "control_type": "PopupButton", "default": "a0",
        "choices": [{"choice": "a0", "text": "a0"}, {"choice": "a1", "text": "a1"}],
        "cooperation": {"a1": {"B": "b1"}}, "hide": {"a1": {"H": true}, "a0": {"H": false}}},
      "B": {"mainKeyword": "B", "control_type": "PopupButton", "default": "b0",
        "choices": [{"choice": "b0", "text": "b0"}, {"choice": "b1", "text": "b1"}],
        "cooperation": {"b1": {"C": "c1"}}},
      "C": {"mainKeyword": "C", "control_type": "PopupButton", "default": "c0",
        "choices": [{"choice": "c0", "text": "c0"}, {"choice": "c1", "text": "c1"}]},
      "H": {"mainKeyword": "H", "control_type": "TextField_text", "text": "Hidden by A"}
    })");
    choose("A", "a1");
    EXPECT_EQ(value("B"), "b1");
    EXPECT_EQ(value("C"), "c1");
    EXPECT_TRUE(ui("H")->isHidden());
    // H comes before B, so hiding is handled ahead of cooperation. H gets no finished
    // notification, as only its visibility changed. The finished ones come in reverse: C, then B,
    // then A.
    EXPECT_THAT(posted, ElementsAre("A", "H", "B", "C", "ValueChangFinished_C",
                                    "ValueChangFinished_B", "ValueChangFinished_A"));
}

// Two sources steer the same targets in two ways. With plain conditions Count needs both Staple
// and Punch on; with logical sums Bin needs just one of them.
TEST_F(StorePipeline, ConditionSourcesAndLogicalSums) {
    build(R"({
      "Staple": {"mainKeyword": "Staple", "control_type": "CheckBox", "text": "Staple", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "condition": {"False": {"Count": false}, "True": {"Count": true}},
        "logical_sum_condition": {"True": {"Bin": true}, "False": {"Bin": false}}},
      "Punch": {"mainKeyword": "Punch", "control_type": "CheckBox", "text": "Punch", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "condition": {"False": {"Count": false}, "True": {"Count": true}},
        "logical_sum_condition": {"True": {"Bin": true}, "False": {"Bin": false}}},
      "Count": {"mainKeyword": "Count", "control_type": "TextField_text", "default": "1"},
      "Bin": {"mainKeyword": "Bin", "control_type": "TextField_text", "default": "1"}
    })");
    EXPECT_FALSE(ui("Count")->isEnabled());
    EXPECT_FALSE(ui("Bin")->isEnabled());

    // Staple is now True and Punch False. One False is enough to keep Count off, and one True is
    // enough to turn Bin on.
    click("Staple");  // Count still disabled by Punch; Bin enabled by one source
    EXPECT_FALSE(ui("Count")->isEnabled());
    EXPECT_TRUE(ui("Bin")->isEnabled());
    click("Punch");
    EXPECT_TRUE(ui("Count")->isEnabled());
    click("Staple");  // Punch still enables Bin
    EXPECT_TRUE(ui("Bin")->isEnabled());
    // With Staple off again Count loses one of its two sources and is disabled, while Punch alone
    // still carries Bin.
    EXPECT_FALSE(ui("Count")->isEnabled());
    click("Punch");
    EXPECT_FALSE(ui("Bin")->isEnabled());
}

// A condition can also enable single items. Draft disables High, which is selected, so the
// selection has to move to Low, the item still enabled.
TEST_F(StorePipeline, ItemConditionMovesADisabledSelectionAndAnnouncesIt) {
    build(R"({
      "Mode": {"mainKeyword": "Mode", "control_type": "PopupButton", "default": "Best",
        "choices": [{"choice": "Best", "text": "Best"}, {"choice": "Draft", "text": "Draft"}],
        "condition": {"Draft": {"Quality": {"Low": true, "High": false}},
                      "Best": {"Quality": {"Low": true, "High": true}}}},
      "Quality": {"mainKeyword": "Quality", "control_type": "PopupButton", "default": "High",
        "choices": [{"choice": "High", "text": "High"}, {"choice": "Low", "text": "Low"}]}
    })");
    choose("Mode", "Draft");
    EXPECT_EQ(value("Quality"), "Low");
    // The move must pass for a real change of Quality, so that rules and observers depending on it
    // get to know the new value.
    EXPECT_THAT(posted, ::testing::Contains("ValueChangFinished_Quality"));
}

// A and B each have a condition on the other, so announcing one announces the other and leads back
// to the first. The store has to break this off instead of recursing without end.
TEST_F(StorePipeline, ConditionCycleStopsAndIsLoggedOnce) {
    std::vector<std::string> logs;
    // Set before the controls are built, because their first announcements already run the
    // conditions and can close the cycle.
    foundation::setLogSink([&](const std::string& line) { logs.push_back(line); });
    build(R"({
      "A": {"mainKeyword": "A", "control_type": "CheckBox", "text": "A", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "condition": {"True": {"B": true}, "False": {"B": true}}},
      "B": {"mainKeyword": "B", "control_type": "CheckBox", "text": "B", "default": "False",
        "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
        "condition": {"True": {"A": true}, "False": {"A": true}}}
    })");
    click("A");
    click("A");
    // The sink writes into a local vector and is not tied to this test, so it is taken out before
    // the vector goes away.
    foundation::setLogSink({});
    // Two clicks take A from False to True and back, which shows that the stopped cycle did not
    // swallow either change.
    EXPECT_EQ(value("A"), "False");
    int cycles = 0;
    for (const auto& l : logs) cycles += l.find("### Rule cycle") != std::string::npos;
    EXPECT_EQ(cycles, 2);  // once per keyword that closes a cycle, however often it recurs
}

// An unrestorable rule with title and message at several levels.
const char* kUnrestorable = R"({
  "Duplex": {"mainKeyword": "Duplex", "control_type": "PopupButton", "text": "Two-Sided", "default": "None",
    "choices": [{"choice": "None", "text": "Off"}, {"choice": "DuplexNoTumble", "text": "Long Edge"}],
    "unrestorable_conflict": {"DuplexNoTumble": {"MediaType": {"Envelope": {}}}}},
  "Finisher": {"mainKeyword": "Finisher", "control_type": "PopupButton", "text": "Finisher", "default": "Off",
    "choices": [{"choice": "Off", "text": "Off"}, {"choice": "Booklet", "text": "Booklet"}],
    "unrestorable_conflict": {"title": "T_top",
      "Booklet": {"MediaType": {"title": "T_patterns", "Envelope": {"title": "T_leaf", "message": "M_leaf"}}}}},
  "MediaType": {"mainKeyword": "MediaType", "control_type": "PopupButton", "text": "Paper Type",
    "text_for_message": "Media", "default": "Plain",
    "choices": [{"choice": "Plain", "text": "Plain Paper"}, {"choice": "Envelope", "text": "Envelope"}]}
})";

// No device data query is set here, unlike in the next test. Duplex therefore keeps Long Edge in
// spite of the Envelope, without a message.
TEST_F(StorePipeline, UnrestorableRulesAreSilentBeforeTheDeviceDataIsKnown) {
    build(kUnrestorable);
    choose("MediaType", "Envelope");
    choose("Duplex", "DuplexNoTumble");
    EXPECT_THAT(presenter_->alerts(), IsEmpty());
    EXPECT_EQ(value("Duplex"), "DuplexNoTumble");
}

// Unlike a restorable conflict, this rule offers no choice: the alert has only an OK button and
// the new value is taken back.
TEST_F(StorePipeline, UnrestorableRuleRefusesWithTheExactTextAndRevertsEveryControl) {
    store.setDeviceDataInitializedQuery([] { return true; });
    build(kUnrestorable);
    choose("MediaType", "Envelope");
    posted.clear();
    choose("Duplex", "DuplexNoTumble");
    choose("Finisher", "Booklet");

    ASSERT_EQ(presenter_->alerts().size(), 2u);
    EXPECT_THAT(presenter_->alerts()[0].buttons, ElementsAre("OK"));
    // The Duplex rule has an empty leaf, so it gets the standard title and a closing part that
    // names the value it returns to. The Finisher rule brings its own: the outermost title T_top
    // beats T_patterns and T_leaf, and M_leaf takes the place of the closing part.
    EXPECT_THAT(alertTexts(),
                ElementsAre("The following properties cannot be set at the same time.\r[Two-Sided]:[Long Edge]\r"
                            "[Media]:[Envelope]\r\r選択を無効にして、以下の設定に戻します。\r[Two-Sided]:[Off]\r",
                            "T_top\r[Finisher]:[Booklet]\r[Media]:[Envelope]\r\rM_leaf"));
    EXPECT_EQ(value("Duplex"), "None");
    EXPECT_EQ(value("Finisher"), "Off");
    // Just the attempts are announced. A change that was taken back never counts as finished.
    EXPECT_THAT(posted, ElementsAre("Duplex", "Finisher"));
}

// A threshold pattern has no choice text of its own, so the message needs words for it. They come
// from the string table given to build, as do the option name and the button titles.
TEST_F(StorePipeline, LessPatternShowsItsThresholdThroughTheStringTable) {
    build(R"({
      "Density": {"mainKeyword": "Density", "control_type": "TextField_text", "text": "Density", "default": "60",
        "conflict": {"__LESS__:50": {"Mode": {"Fine": {"restore": "Normal"}}}}},
      "Mode": {"mainKeyword": "Mode", "control_type": "PopupButton", "text": "Mode", "default": "Fine",
        "choices": [{"choice": "Normal", "text": "Normal"}, {"choice": "Fine", "text": "Fine"}]}
    })", std::string(PPDE_TEST_DATA) + "/panes/Strings.bundle/Contents/Resources/en.lproj/UI.strings");
    // The result tells which side matched: 1 for below the limit, 2 for above it, 0 for no match.
    EXPECT_EQ(ppde::PPSPMgr::conflictedType("__LESS__:50", "49.9"), 1);
    // The limit itself does not match, so a density of exactly 50 is still allowed.
    EXPECT_EQ(ppde::PPSPMgr::conflictedType("__LESS__:50", "50"), 0);
    EXPECT_EQ(ppde::PPSPMgr::conflictedType("__GREATER__:10", "10.01"), 2);
    // A pattern word in place of a number must not be read as a small value and match.
    EXPECT_EQ(ppde::PPSPMgr::conflictedType("__LESS__:50", "__ALL__"), 0);

    presenter_->answer(tk::AlertSecondButtonReturn);
    // 49.9 is just under the limit of 50, and Mode is at Fine by default, so the conflict applies.
    type("Density", "49.9");
    ASSERT_EQ(presenter_->alerts().size(), 1u);
    EXPECT_EQ(presenter_->alerts()[0].messageText,
              "The following properties cannot be set at the same time.\r[Toner density]:[below 50]\r"
              "[Mode]:[Fine lines]\r"
              "\rDo you want to change to the following settings to enable the selection?\r[Mode]:[Normal]\r");
    EXPECT_THAT(presenter_->alerts()[0].buttons, ElementsAre("Change", "Keep"));
    // Keep is the second button and works like No: the field goes back to the value it had before
    // typing.
    EXPECT_EQ(value("Density"), "60");
}

// Here the question comes before the change. The call answers whether the caller may go ahead, and
// touches only the options in the way.
TEST_F(StorePipeline, AskingBeforeAChangeAppliesOnlyTheRestorations) {
    build(kDuplexAndMedia);
    // Set directly so that no rule runs first. Label has the restore value Thick, which tells it
    // apart from the Envelope case.
    store.setStringValue("MediaType", std::string("Label"));
    presenter_->answer(tk::AlertSecondButtonReturn);
    // 0 means that the person declined, so nothing was restored. The text passed in stands in the
    // message in place of the option's own name and value.
    EXPECT_EQ(store.validateBeforeChange("Duplex", "DuplexNoTumble", std::string("Duplex printing")), 0);
    EXPECT_EQ(value("MediaType"), "Label");
    EXPECT_THAT(alertTexts(), ElementsAre("When the following settings are made, Duplex printing cannot be set.\r"
                                          "[Media]:[Labels]\r\rDo you want to change the settings to the following?\r"
                                          "[Media]:[Thick Paper]\r"));

    presenter_->answer(tk::AlertFirstButtonReturn);
    posted.clear();
    EXPECT_EQ(store.validateBeforeChange("Duplex", "DuplexNoTumble", std::nullopt), 1);
    EXPECT_EQ(value("MediaType"), "Thick");
    EXPECT_EQ(value("Duplex"), "None");  // the change itself is the caller's
    // The restored paper is the first to be announced. No Duplex notification comes before it,
    // since the change being asked about has not happened.
    EXPECT_EQ(posted.front(), "MediaType");
    // None conflicts with nothing, so no question is needed and the answer is 1 as well.
    EXPECT_EQ(store.validateBeforeChange("Duplex", "None", std::nullopt), 1);
}

// This way of setting resolves conflicts without asking and reports what it changed, so telling
// the person is up to the caller.
TEST_F(StorePipeline, SilentRestorationReturnsTheNamesAndPostsNothing) {
    ppde::PPSPMgr empty;
    // A store without controls has nothing to set or restore and must return no list instead of
    // failing.
    EXPECT_FALSE(empty.setStringValueWithRestoreConfliction("Duplex", "DuplexNoTumble"));

    build(kDuplexAndMedia);
    store.setStringValue("MediaType", std::string("Envelope"));
    auto names = store.setStringValueWithRestoreConfliction("Duplex", "DuplexNoTumble");
    ASSERT_TRUE(names);
    // The names are those of the options that were restored. Duplex, the one being set, is not
    // among them.
    EXPECT_THAT(*names, ElementsAre("MediaType"));
    EXPECT_EQ(value("MediaType"), "Plain");
    EXPECT_EQ(ui("DuplexCopy")->getStringValue(), "DuplexNoTumble");
    EXPECT_THAT(posted, IsEmpty());
    EXPECT_THAT(presenter_->alerts(), IsEmpty());
    // With nothing to restore the result is no list at all, not an empty one, so callers must test
    // it before use.
    EXPECT_FALSE(store.setStringValueWithRestoreConfliction("Duplex", "None"));
}

// Rule dictionaries of the wrong shape at every level: the store ignores what
// it cannot read and never crashes or loops.
TEST_F(StorePipeline, MalformedRulesAreIgnored) {
    // Each shape breaks one or more levels: a list or text where a dictionary belongs, a threshold
    // that is no number, a target without a control, or a cooperation by which A sets itself back.
    const char* shapes[] = {
        R"({"conflict": ["a1"]})",
        R"({"conflict": {"a1": "B"}})",
        R"({"conflict": {"a1": {"B": ["b0"]}}})",
        R"({"conflict": {"a1": {"B": {"b0": "restore"}}}})",
        R"({"conflict": {"a1": {"B": {"b0": {"restore": ["x"]}}}}})",
        R"({"conflict": {"a1": {"B": {"b0": {"restore": {"B": {"deep": 1}, "Nobody": "x"}}}}}})",
        R"({"conflict": {"__LESS__:abc": {"B": {"__GREATER__:": {"restore": "b1"}}}}})",
        R"({"unrestorable_conflict": {"title": 5, "a1": {"B": {"message": [], "b0": {"title": {}}}}}})",
        R"({"unrestorable_conflict": {"a1": {"B": "b0"}}})",
        R"({"condition": {"a1": {"B": "yes", "Nobody": true}}, "logical_sum_condition": {"a1": ["B"]}})",
        R"({"condition": {"a1": {"B": {"b0": "maybe", "zz": true}}}})",
        R"({"cooperation": {"a1": {"B": {"x": 1}, "A": "a0"}}, "hide": {"a1": {"B": "x"}}})",
        R"({"cooperation": {"a1": ["B"]}, "hide": 7, "isEnableSpread": "yes"})",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        // The store is kept from round to round, so the old controls must go before the new ones
        // register under the same keywords. The map is cleared next, as it would otherwise hold
        // dead pointers.
        for (auto& [name, control] : controls) delete control;  // the previous round's views drop out
        controls.clear();
        auto rules = parseDescription(shape);
        Dictionary a = parseDescription(R"({"mainKeyword": "A", "control_type": "PopupButton", "default": "a0",
            "choices": [{"choice": "a0", "text": "a0"}, {"choice": "a1", "text": "a1"}]})");
        // The broken rules are merged into a description of A that is otherwise sound, so a
        // failure can only come from the rules.
        for (const auto& [k, v] : rules) a.set(k, v);
        Dictionary description{{"A", Value(a)},
                               {"B", Value(parseDescription(R"({"mainKeyword": "B", "control_type": "PopupButton",
                                   "default": "b0", "choices": [{"choice": "b0", "text": "b0"},
                                   {"choice": "b1", "text": "b1"}]})"))}};
        // Without this the unrestorable shapes would be skipped unread and the round would prove
        // nothing.
        store.setDeviceDataInitializedQuery([] { return true; });
        // More answers than a round should need, so that an alert raised by a half-readable rule
        // finds one waiting.
        for (int i = 0; i < 8; ++i) presenter_->answer(tk::AlertFirstButtonReturn);
        build(foundation::toJsonText(Value(description)));
        choose("A", "a1");
        // Puts A back to a0 and B to b1, so the next choice of a1 is a real change again and meets
        // the rules with another value of B.
        store.setSettings(parseDescription(R"({"A": "a0", "B": "b1"})"));
        choose("A", "a1");
        // The store must still answer after all this; which values it holds is left open.
        EXPECT_FALSE(store.getAllValueDictionary().empty());
        presenter_->clear();
    }
}

// Conflict rules can nest, and each level adds a condition that must hold too. The search has to
// go all the way down to find the restore entry.
TEST_F(StorePipeline, DeeplyNestedConflictRulesAreSearched) {
    // B must be b0 at every one of 100 levels; the innermost level restores B.
    std::string rule = R"({"restore": "b1"})";
    // Each pass wraps the rule once more: the first gives B at b0 around the restore entry, the
    // second puts the same condition around that, and so on.
    for (int i = 0; i < 100; ++i) rule = R"({"B": {"b0": )" + rule + "}}";
    build(R"({"A": {"mainKeyword": "A", "control_type": "PopupButton", "default": "a0",
        "choices": [{"choice": "a0", "text": "a0"}, {"choice": "a1", "text": "a1"}],
        "conflict": {"a1": )" + rule + R"(}},
      "B": {"mainKeyword": "B", "control_type": "PopupButton", "default": "b0",
        "choices": [{"choice": "b0", "text": "b0"}, {"choice": "b1", "text": "b1"}]}})");
    // B is at b0 by default, so all 100 levels match and the search reaches the bottom.
    auto record = store.conflictInfo("A", "a1");
    ASSERT_TRUE(record);
    // The restore entry is a plain text and names no option, so it applies to B, the keyword it
    // stands under.
    EXPECT_THAT(record->restoreKeyList, ElementsAre("B"));
    // B matched at 100 levels but is listed once; repeats would show up as repeated lines in the
    // message.
    EXPECT_THAT(record->conflictedKeyList, ElementsAre("B"));
}

}  // namespace
