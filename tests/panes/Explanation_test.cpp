// What the window tells a person: the tool tip's explanation of a value and
// of a disabled control, and the marks on a pop-up's items as it opens.
#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "PaneTestSupport.h"
#include "panes/ExplanationToolTip.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using namespace panetest;
namespace tk = ppde::toolkit;

// The rules here are picked so that each kind of explanation has one source: Staple at TopLeft
// turns Offset off, SecPrint at False disables Password, and an Envelope in Media makes Duplex ask
// for Long but refuse Short.
const char* kFinishing = R"({
  "Staple": {"mainKeyword": "Staple", "control_type": "PopupButton", "text": "Staple", "default": "None",
    "choices": [{"choice": "None", "text": "Off"}, {"choice": "TopLeft", "text": "Top Left"}],
    "cooperation": {"TopLeft": {"Offset": "Off"}}},
  "Offset": {"mainKeyword": "Offset", "control_type": "PopupButton", "text": "Offset", "default": "On",
    "choices": [{"choice": "On", "text": "On"}, {"choice": "Off", "text": "Off"}]},
  "SecPrint": {"mainKeyword": "SecPrint", "control_type": "CheckBox", "text": "Secure Print", "default": "False",
    "choices": [{"choice": "True", "text": "On"}, {"choice": "False", "text": "Off"}],
    "condition": {"True": {"Password": true}, "False": {"Password": false}}},
  "Password": {"mainKeyword": "Password", "control_type": "TextField_text", "text": "Password"},
  "Duplex": {"mainKeyword": "Duplex", "control_type": "PopupButton", "text": "Two-Sided", "default": "None",
    "choices": [{"choice": "None", "text": "Off"}, {"choice": "Long", "text": "Long Edge"},
                {"choice": "Short", "text": "Short Edge"}],
    "conflict": {"Long": {"Media": {"Envelope": {"restore": "Plain"}}}},
    "unrestorable_conflict": {"Short": {"Media": {"Envelope": {"message": "Envelopes are printed on one side."}}}}},
  "Media": {"mainKeyword": "Media", "control_type": "PopupButton", "text": "Paper Type", "default": "Plain",
    "choices": [{"choice": "Plain", "text": "Plain Paper"}, {"choice": "Envelope", "text": "Envelope"}]}
})";

class Explanation : public StoreFixture {
protected:
    // Unrestorable rules stay silent until the device data counts as known, so the query answers
    // true here. Without it the Short item of Duplex would have no refusal to explain.
    void SetUp() override {
        StoreFixture::SetUp();
        build(kFinishing);
        store.setDeviceDataInitializedQuery([] { return true; });
    }
    ppde::ExplanationToolTip toolTips{store};
};

// Walks one store through the sources a value can have, in order: default, user, rule, favorite.
// Each step builds on the values left by the one before.
TEST_F(Explanation, ToolTipSaysWhereTheValueCameFromAndWhyTheControlIsOff) {
    // SecPrint starts at False and its condition switches Password off, so a second line follows
    // the source. It uses the displayed texts, "Secure Print" and "Off", not the keyword and
    // choice.
    EXPECT_EQ(store.explanationText("Password"), "Default setting\nOff because Secure Print is Off");
    choose("Staple", "TopLeft");
    EXPECT_EQ(store.explanationText("Staple"), "Set by you");
    // Nobody touched Offset. Staple's cooperation moved it from On to Off, and the explanation
    // names that option and value as the reason.
    EXPECT_EQ(store.explanationText("Offset"), "Set by the rule of Staple = Top Left");
    {
        // Settings applied while this object lives are credited to the favorite. The braces end
        // its life before the checks, so later changes are not credited to Brochure.
        ppde::PPSPMgr::AppliedSource favorite(store, ppde::SourceKind::Favorite, "Brochure");
        store.setSettings(foundation::Dictionary{{"SecPrint", foundation::Value("True")}});
    }
    EXPECT_EQ(store.explanationText("SecPrint"), "From the favorite Brochure");
    // SecPrint at True enables Password again, so the second line is gone. The value itself never
    // changed and still counts as the default.
    EXPECT_EQ(store.explanationText("Password"), "Default setting");

    // Hovering asks the store at that moment.
    toolTips.watch(ui("Offset"));
    QWidget* popup = ui("Offset")->popupButton();
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), popup->mapToGlobal(QPoint(2, 2)));
    // The filter is called directly, and true means it handled the event, so Qt would not pass the
    // hover on to the pop-up.
    EXPECT_TRUE(toolTips.eventFilter(popup, &hover));
}

// With an Envelope loaded the three Duplex items cover the three cases: None is free, Long can be
// had by changing the paper, and Short is refused. Marking must not alter what choosing them does.
TEST_F(Explanation, OpeningAPopupMarksItemsThatAskOrAreRefusedAndChoosingThemBehavesAsBefore) {
    choose("Media", "Envelope");
    toolTips.markPopupItems(ui("Duplex"));
    QComboBox* popup = ui("Duplex")->popupButton();
    auto tip = [&](int i) { return popup->itemData(i, Qt::ToolTipRole).toString().toStdString(); };
    EXPECT_EQ(tip(0), "");
    // An invalid variant means that no colour was set at all, so a free item keeps its normal
    // look.
    EXPECT_FALSE(popup->itemData(0, Qt::ForegroundRole).isValid());
    EXPECT_EQ(tip(1), "Choosing this asks to change:\n[Paper Type]:[Plain Paper]");
    EXPECT_EQ(tip(2),
              "Not available: The following properties cannot be set at the same time.\r[Two-Sided]:[Short Edge]\r"
              "[Paper Type]:[Envelope]\r\rEnvelopes are printed on one side.");
    // Titles and enabling are untouched: the marks are colour and tool tip only.
    EXPECT_EQ(popup->itemText(2).toStdString(), "Short Edge");
    // A refused item stays selectable on purpose: choosing it has to reach the rule, which then
    // shows its message.
    EXPECT_TRUE(tk::isItemEnabled(popup, 2));

    // The refused item refuses with the very message it was marked with.
    presenter_->answer(tk::AlertFirstButtonReturn);
    choose("Duplex", "Short");
    ASSERT_EQ(alertTexts().size(), 1u);
    // Tip and alert must agree word for word apart from the prefix, so a change to the wording of
    // one has to reach the other.
    EXPECT_EQ("Not available: " + alertTexts()[0], tip(2));
    EXPECT_EQ(value("Duplex"), "None");

    // Marks follow the other options: with plain paper nothing asks.
    choose("Media", "Plain");
    // Marks are worked out when this is called, so they are refreshed after the paper changed. The
    // refresh also has to clear the old tips, not just add new ones.
    toolTips.markPopupItems(ui("Duplex"));
    EXPECT_EQ(tip(1), "");
    EXPECT_EQ(tip(2), "");
}

// Watching a control builds none of its views; once they are built the
// watcher follows them, and a pop-up's items are marked as its list opens.
TEST_F(Explanation, WatchedViewsAreFollowedWhenBuiltAndAListIsMarkedAsItOpens) {
    choose("Media", "Envelope");
    ppde::PPSPUI* duplex = ui("Duplex");
    // Guards the premise: if the views already existed, the check after watch would prove nothing.
    ASSERT_FALSE(duplex->hasBuiltViews());
    toolTips.watch(duplex);
    EXPECT_FALSE(duplex->hasBuiltViews());

    // Asking for the pop-up builds the view, after watch was called. The rest of the test depends
    // on that order.
    QComboBox* popup = duplex->popupButton();
    QToolTip::hideText();
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), popup->mapToGlobal(QPoint(2, 2)));
    // Sent through Qt rather than to the filter directly, so the tip appears only if the watcher
    // attached itself to the newly built pop-up.
    QCoreApplication::sendEvent(popup, &hover);
    EXPECT_EQ(QToolTip::text().toStdString(), store.explanationText("Duplex"));
    QToolTip::hideText();

    // Hovering alone marks nothing; the items get their tips when showPopup opens the list, so
    // they reflect the options at that moment.
    EXPECT_FALSE(popup->itemData(1, Qt::ToolTipRole).isValid());
    popup->showPopup();
    EXPECT_EQ(popup->itemData(1, Qt::ToolTipRole).toString().toStdString(),
              "Choosing this asks to change:\n[Paper Type]:[Plain Paper]");
    popup->hidePopup();
}

}  // namespace
