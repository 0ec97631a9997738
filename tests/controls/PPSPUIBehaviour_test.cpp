/*
 * Builds option controls from description dictionaries and checks what they show, store and
 * announce when a person or outside code changes them. build() returns a finished control, the
 * toolkit's input helpers act on its widgets, and a Recorder lists the notifications posted under
 * the keywords it was given. Building can post by itself, so tests of later actions create the
 * Recorder after the control. Preferred languages and the log sink are shared by the whole
 * process, and a test that sets one puts it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/Log.h"
#include "foundation/Preferences.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Button.h"
#include "toolkit/DatePicker.h"
#include "toolkit/DeferredCalls.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/Presenter.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Rect.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "toolkit/TextFieldDelegate.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;

namespace {

// The shown text is the keyword with "T_" in front, "A4" and "T_A4", so a test can tell whether it
// got the stored keyword or the title.
Array choices(std::initializer_list<const char*> keys) {
    Array a;
    for (const char* k : keys) a.push_back(Dictionary{{"choice", k}, {"text", std::string("T_") + k}});
    return a;
}

// The frame and the description are set before updateControl. The control comes back showing its
// default, and the caller owns it.
std::unique_ptr<PPSPUI> build(const Dictionary& d, double w = 400, double h = 72) {
    auto ui = std::make_unique<PPSPUI>();
    toolkit::setFrame(ui.get(), {0, 0, w, h});
    ui->setControlDictionary(d, nullptr);
    ui->updateControl();
    return ui;
}

// Records every notification of the names it listens to, in order.
struct Recorder {
    // Name and userInfo are held by value, so they can be checked after the notification has
    // ended.
    struct Post {
        std::string name;
        Dictionary userInfo;
    };
    // Declared before the observations, and so destroyed after them: the callbacks write into this
    // vector.
    std::vector<Post> posts;
    // The callbacks capture this, so a Recorder must stay where it was made and not be copied or
    // moved.
    explicit Recorder(std::initializer_list<std::string> names) {
        for (const auto& n : names)
            observations.push_back(NotifyUnit::addObserver(
                [this](const foundation::Notification& n) { posts.push_back({n.name, n.userInfo}); }, n));
    }
    std::vector<foundation::Subscription> observations;
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : posts) out.push_back(p.name);
        return out;
    }
};

// The default is the second choice, so a control that was reset to it cannot be confused with one
// that merely selected its first item.
Dictionary popup(const char* keyword = "Media") {
    return {{"mainKeyword", keyword}, {"control_type", "PopupButton"}, {"choices", choices({"A4", "Letter", "Legal"})},
            {"default", "Letter"}};
}

}  // namespace

TEST(PPSPUIBehaviour, BuildingResetsToTheDefaultAndAnnouncesIt) {
    // Created before the control, because the post to be caught is sent during the build.
    Recorder r({"Media"});
    auto ui = build(popup());
    EXPECT_EQ(r.names(), std::vector<std::string>{"Media"});
    // The announcement of a default carries no userInfo; a choice made by a person carries the
    // keyword under "Paramater".
    EXPECT_TRUE(r.posts[0].userInfo.empty());
    EXPECT_EQ(ui->getStringValue(), "Letter");
    EXPECT_EQ(toolkit::titleOfSelectedItem(ui->popupButton()), "T_Letter");
}

TEST(PPSPUIBehaviour, DefchoiceSetsTheInitialStateAndDefaultIsAppliedAfter) {
    auto ui = build({{"mainKeyword", "T"}, {"control_type", "TextField_text"}, {"defchoice", "first"}});
    EXPECT_EQ(ui->text()->text().toStdString(), "first");
    // With both keys given, the default is applied last and wins, in the field as well as in
    // getDefault.
    auto both = build({{"mainKeyword", "T"}, {"control_type", "TextField_text"}, {"defchoice", "first"}, {"default", "second"}});
    EXPECT_EQ(both->text()->text().toStdString(), "second");
    EXPECT_EQ(both->getDefault(), "second");
    // An empty default counts as having none.
    auto empty = build({{"mainKeyword", "T"}, {"control_type", "TextField_text"}, {"default", ""}});
    EXPECT_EQ(empty->getDefault(), std::nullopt);
}

TEST(PPSPUIBehaviour, PopupChoicePostsTheKeywordAsParamater) {
    auto ui = build(popup("PreflightMode"));
    Recorder r({"PreflightMode", "PreflightModeCO"});
    ASSERT_TRUE(toolkit::userSelectItem(ui->popupButton(), 2));
    // One choice sends two notices in a fixed order, first the keyword and then the keyword with
    // "CO" added. Rules that listen to the second can count on the first having gone out.
    EXPECT_EQ(r.names(), (std::vector<std::string>{"PreflightMode", "PreflightModeCO"}));
    EXPECT_EQ(r.posts[0].userInfo.stringFor("Paramater"), "Legal");
    EXPECT_EQ(ui->value(), "Legal");
}

// The rules a choice sets off can ask the user, and a pane rebuilt meanwhile
// takes the control with it: the follow-up notice still goes out.
TEST(PPSPUIBehaviour, PopupDestroyedByItsOwnNoticeStillSendsTheFollowUp) {
    // Released from its unique_ptr because the observer below deletes the control; a second owner
    // would delete it again.
    QPointer<PPSPUI> ui = build(popup("PreflightMode")).release();
    Recorder r({"PreflightMode", "PreflightModeCO"});
    {
        // Deletes the control during the first post. Whatever the control does after that post
        // must not touch its own members, and the name of the follow-up has to be at hand without
        // them. The block ends this subscription before the results are checked.
        auto rebuild = NotifyUnit::addObserver([&](const foundation::Notification&) { delete ui.data(); }, "PreflightMode");
        ASSERT_TRUE(toolkit::userSelectItem(ui->popupButton(), 2));
    }
    EXPECT_TRUE(ui.isNull());
    EXPECT_EQ(r.names(), (std::vector<std::string>{"PreflightMode", "PreflightModeCO"}));
}

TEST(PPSPUIBehaviour, PopupGivenAnUnknownKeywordKeepsItsSelection) {
    auto ui = build(popup());
    // An unknown keyword leaves the selection alone but is remembered in getUnsportValue, so it is
    // not lost. The next known value clears it.
    ui->setStringValue("Tabloid");
    EXPECT_EQ(toolkit::titleOfSelectedItem(ui->popupButton()), "T_Letter");
    EXPECT_EQ(ui->getUnsportValue(), "Tabloid");
    ui->setStringValue("A4");
    EXPECT_EQ(ui->getUnsportValue(), std::nullopt);
    EXPECT_EQ(ui->getStringValue(), "A4");
}

TEST(PPSPUIBehaviour, PopupSeparatorsKeepItemsAndChoicesInStep) {
    Dictionary d{{"mainKeyword", "M"}, {"control_type", "PopupButton"},
                 {"choices", Array{Dictionary{{"choice", "A4"}, {"text", "A4"}},
                                   Dictionary{{"choice", "-"}, {"text", ""}, {"separator", true}},
                                   Dictionary{{"choice", "B"}, {"text", ""}},  // malformed: still one item
                                   Dictionary{{"choice", "Letter"}, {"text", "Letter"}}}}};
    auto ui = build(d);
    ASSERT_EQ(toolkit::numberOfItems(ui->popupButton()), 4);
    EXPECT_TRUE(toolkit::isSeparatorItem(ui->popupButton(), 1));
    // Items are matched to choices by index, so the separator and the choice with empty text each
    // have to take a place. Were either left out, item 3 would no longer be "Letter".
    ASSERT_TRUE(toolkit::userSelectItem(ui->popupButton(), 3));
    EXPECT_EQ(ui->getStringValue(), "Letter");
}

TEST(PPSPUIBehaviour, CheckBoxValuesWithAndWithoutInvert) {
    // The first choice stands for a checked box and the second for an unchecked one.
    Dictionary d{{"mainKeyword", "C"}, {"control_type", "CheckBox"}, {"choices", choices({"On", "Off"})}};
    auto plain = build(d);
    plain->checkbox()->setChecked(true);
    EXPECT_EQ(plain->getStringValue(), "On");
    d.set("isInvert", true);
    auto inverted = build(d);
    inverted->checkbox()->setChecked(true);
    // Inverting swaps the meaning: a box that looks checked has state 0 and gives the second
    // choice, "Off".
    EXPECT_EQ(inverted->checkBoxState(), 0);
    EXPECT_EQ(inverted->getStringValue(), "Off");
    // A value shown reads back unchanged, also when inverted.
    for (const char* v : {"On", "Off"}) {
        // Writing and reading must both invert. If just one did, "On" would come back as "Off".
        inverted->setStringValue(v);
        EXPECT_EQ(inverted->getStringValue(), v);
    }
    // Here "True" asks for the first choice's text and any other word, such as "x", gives the
    // second. The inverted display does not change this.
    EXPECT_EQ(inverted->getOptionText("True"), "T_On");
    EXPECT_EQ(inverted->getOptionText("x"), "T_Off");
}

TEST(PPSPUIBehaviour, CheckBoxClickPostsActionAndParamaterAndSwapsIcons) {
    Dictionary d{{"mainKeyword", "Staple"}, {"control_type", "CheckBox"}, {"isEnabledIcon", true},
                 {"choices", choices({"True", "False"})}, {"default", "False"}};
    auto ui = build(d);
    // There is one image view for each state, and the default "False" starts with the true icon
    // hidden.
    ASSERT_TRUE(ui->icon_imageview_true() && ui->icon_imageview_false());
    // The control is not shown in this test, so isVisible would be false for both icons.
    // isVisibleTo asks whether the icon would be seen if the control were.
    EXPECT_FALSE(ui->icon_imageview_true()->isVisibleTo(ui.get()));
    Recorder r({"Staple"});
    ASSERT_TRUE(toolkit::userClick(ui->checkbox()));
    ASSERT_EQ(r.posts.size(), 1u);
    EXPECT_EQ(r.posts[0].userInfo.stringFor("action"), "checkbox");
    EXPECT_EQ(r.posts[0].userInfo.stringFor("Paramater"), "True");
    EXPECT_TRUE(ui->icon_imageview_true()->isVisibleTo(ui.get()));
    EXPECT_FALSE(ui->icon_imageview_false()->isVisibleTo(ui.get()));
    // A value given from outside (a restore) moves the icon too.
    ui->setStringValue("False");
    EXPECT_FALSE(ui->icon_imageview_true()->isVisibleTo(ui.get()));
    EXPECT_TRUE(ui->icon_imageview_false()->isVisibleTo(ui.get()));
}

TEST(PPSPUIBehaviour, EnableChoiceDrivesTheChildren) {
    // Children are named by keyword in other_controls, and their descriptions are looked up in
    // this source.
    auto source = std::make_shared<UIDescription>(Dictionary{
        {"Child", Dictionary{{"mainKeyword", "Child"}, {"control_type", "PopupButton"}, {"choices", choices({"x"})}}}});
    auto ui = std::make_unique<PPSPUI>();
    toolkit::setFrame(ui.get(), {0, 0, 400, 200});
    // The source is set before the description that names the child, so the child can be found
    // when it is built.
    ui->setDescriptionSource(source);
    ui->setControlDictionary({{"mainKeyword", "P"}, {"control_type", "CheckBox"}, {"choices", choices({"True", "False"})},
                              {"default", "False"}, {"other_controls", Array{"Child"}},
                              {"other_controls_enable_choice", "True"}},
                             nullptr);
    ui->updateControl();
    PPSPUI* child = ui->childControls().at(0);
    // The child is enabled while the parent's value equals other_controls_enable_choice. The
    // parent starts at "False", so the child starts disabled, and a value set from outside
    // switches it as well.
    EXPECT_FALSE(child->isEnabled());
    ui->setStringValue("True");
    EXPECT_TRUE(child->isEnabled());
}

// Every view goes, the built ones and those others put into the control,
// however many there are: deleting one takes it out of the children list.
TEST(PPSPUIBehaviour, RemoveAllLeavesNoViewBehind) {
    auto ui = build(popup());
    ui->buildViews();
    for (int i = 0; i < 5; ++i) new QLabel(QString("extra %1").arg(i), ui.get());
    // A view with a child of its own shows that whole subtrees go, not just the direct children.
    QPointer<QWidget> extraWithChild = new QWidget(ui.get());
    new QLabel("inner", extraWithChild);
    // Five labels and the extra widget make six, so seven proves that at least one built view is
    // there too.
    ASSERT_GE(ui->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 7);
    ui->controlRemoveAll();
    // findChildren searches at every depth by default, so an empty list means that no nested view
    // is left either.
    EXPECT_TRUE(ui->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(extraWithChild.isNull());
    // The accessor must return null after the removal, not a pointer to a deleted pop-up.
    EXPECT_EQ(ui->popupButton(), nullptr);
}

TEST(PPSPUIBehaviour, RadioRowsAndTheDeferredReapply) {
    Dictionary d{{"mainKeyword", "Duplex"}, {"control_type", "RadioButton"}, {"choices", choices({"None", "Long", "Short"})}};
    auto ui = build(d, 400, 100);
    Recorder r({"Duplex"});
    ASSERT_TRUE(ui->radioButtonMatrix()->userClickCell(2));
    EXPECT_EQ(ui->value(), "Short");
    EXPECT_EQ(r.names(), std::vector<std::string>{"Duplex"});
    // Selects the row at once and also leaves a deferred call that selects it again.
    ui->setStringValue("Long");
    EXPECT_EQ(ui->radioButtonMatrix()->selectedRow(), 1);
    // Something turns the cells around before the event loop runs; the shown row comes back.
    ui->radioButtonMatrix()->selectCellAtRow(0);
    toolkit::DeferredCalls::runPending();
    EXPECT_EQ(ui->radioButtonMatrix()->selectedRow(), 1);
    EXPECT_EQ(ui->getSelectedOptionText(), "T_Long");
    ui->setStringValue("Sideways");
    EXPECT_EQ(ui->getUnsportValue(), "Sideways");
    // An unknown keyword clears the selection, which reads as -1. A pop-up or slider keeps its
    // position in the same case.
    EXPECT_EQ(ui->radioButtonMatrix()->selectedRow(), -1);
}

TEST(PPSPUIBehaviour, RadioRowIsReappliedInsideAModalRun) {
    auto script = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scope(script);
    Dictionary d{{"mainKeyword", "Duplex"}, {"control_type", "RadioButton"}, {"choices", choices({"None", "Long"})}};
    auto ui = build(d, 400, 100);
    ui->setStringValue("Long");
    // Turns the matrix to the wrong row while the deferred call is still waiting. That call has to
    // run inside the modal session too, or the dialog would show "None" although the value is
    // "Long".
    ui->radioButtonMatrix()->selectCellAtRow(0);
    // -2 is neither a row nor the -1 of an empty selection, so a modal handler that did not run
    // would show up in the check.
    int rowInside = -2;
    script->onModal([&](QWidget*) {
        rowInside = ui->radioButtonMatrix()->selectedRow();
        toolkit::presenter().stopModal(1);
    });
    QWidget window;
    toolkit::presenter().runModal(&window);
    EXPECT_EQ(rowInside, 1);
}

TEST(PPSPUIBehaviour, SliderKeepsItsPositionForAnUnknownKeyword) {
    Dictionary d{{"mainKeyword", "Density"}, {"control_type", "Slider"}, {"choices", choices({"L", "N", "D"})}, {"default", "N"}};
    auto ui = build(d);
    // The position is the index of the choice: "N" is the second of three, so 1.
    EXPECT_EQ(ui->slider()->doubleValue(), 1);
    ui->setStringValue("Unknown");
    EXPECT_EQ(ui->slider()->doubleValue(), 1);
    Recorder r({"Density"});
    // 1.8 is nearest to tick 2, which is "D". The slider's post has no userInfo, so a listener has
    // to ask the control for the value.
    ui->slider()->userMoveTo(1.8);  // lands on the nearest tick
    EXPECT_EQ(ui->getStringValue(), "D");
    ASSERT_EQ(r.posts.size(), 1u);
    EXPECT_TRUE(r.posts[0].userInfo.empty());
}

TEST(PPSPUIBehaviour, StepperAndFieldFollowEachOther) {
    Dictionary d{{"mainKeyword", "Gloss"}, {"control_type", "TextField_number"}, {"min", "0.5"}, {"max", "10"}, {"default", "1.5"}};
    auto ui = build(d);
    EXPECT_EQ(ui->text()->text().toStdString(), "1.5");
    EXPECT_DOUBLE_EQ(ui->stepper()->doubleValue(), 1.5);
    Recorder r({"Gloss"});
    // The field works with one decimal and the stepper moves by 0.1, so 1.5 becomes 1.6. The step
    // changes both widgets but is announced once.
    ui->stepper()->userStepUp();
    EXPECT_EQ(ui->text()->text().toStdString(), "1.6");
    EXPECT_EQ(r.posts.size(), 1u);
    // Typing keeps the stepper in step without posting.
    toolkit::userClear(ui->text());
    // The field was cleared first, since typing adds to the text that is there. The stepper
    // follows each accepted edit, but the value is not announced while the person is still typing.
    toolkit::userType(ui->text(), "7.2");
    EXPECT_DOUBLE_EQ(ui->stepper()->doubleValue(), 7.2);
    EXPECT_EQ(r.posts.size(), 1u);
    // A value with other decimals is written in the field's format.
    ui->setStringValue("3");
    EXPECT_EQ(ui->text()->text().toStdString(), "3.0");
    ui->setStringValue("4.5");
    EXPECT_EQ(ui->text()->text().toStdString(), "4.5");
}

TEST(PPSPUIBehaviour, DecimalCommaIsShownButNeverStored) {
    // Set before the build, so that the default is already shown with a comma.
    foundation::Preferences::setPreferredLanguages({"fr-FR"});
    Dictionary d{{"mainKeyword", "Gloss"}, {"control_type", "TextField_number"}, {"min", "0.5"}, {"max", "10"}, {"default", "1.5"}};
    auto ui = build(d);
    EXPECT_EQ(ui->text()->text().toStdString(), "1,5");
    // The value is given with a point whatever the language, so stored settings mean the same on
    // every system.
    EXPECT_EQ(ui->getStringValue(), "1.5");
    EXPECT_DOUBLE_EQ(ui->stepper()->doubleValue(), 1.5);
    // The step has to read the shown "1,5" as 1.5 to arrive at "1,4".
    ui->stepper()->userStepDown();
    EXPECT_EQ(ui->text()->text().toStdString(), "1,4");
    EXPECT_EQ(ui->getStringValue(), "1.4");
    foundation::Preferences::reset();
}

TEST(PPSPUIBehaviour, PushButtonPostsTheButtonName) {
    auto ui = build({{"mainKeyword", "Form"}, {"control_type", "TextField_text"}, {"isEnabledButton", true}});
    Recorder r({"Form", "Form_Button"});
    ASSERT_TRUE(toolkit::userClick(ui->button()));
    // The button posts under the keyword with "_Button" added. The plain keyword stays silent,
    // because a click does not change the value.
    EXPECT_EQ(r.names(), std::vector<std::string>{"Form_Button"});
}

TEST(PPSPUIBehaviour, DatePickersShowOneMoment) {
    auto ui = build({{"mainKeyword", "When"}, {"control_type", "DatePicker"}, {"default", "1000"}}, 400, 200);
    Recorder r({"When"});
    // Picks a moment three days after the epoch, 3 * 86400 = 259200 seconds, in one of the
    // pickers. The others are set to it as well, yet there is one post and not one for each
    // picker.
    ui->datePickers()[2]->userPick({86400 * 3});
    for (auto* p : ui->datePickers()) EXPECT_EQ(p->dateValue().secondsSince1970, 86400 * 3);
    EXPECT_EQ(ui->getStringValue(), "259200");
    EXPECT_EQ(r.posts.size(), 1u);
    ui->setStringValue("5000");
    EXPECT_EQ(ui->datePickers()[3]->dateValue().secondsSince1970, 5000);
    // 1e400 is beyond the range of a double, so the text cannot be used as a number of seconds as
    // it stands.
    ui->setStringValue("1e400");  // no calendar form: shown at the calendar's end
    EXPECT_EQ(ui->getStringValue(), "253402300799");
    // A relative default is read when asked.
    auto rel = build({{"mainKeyword", "When"}, {"control_type", "DatePicker"}, {"default", "now-3600"}}, 400, 200);
    // "now" is worked out separately here and in getDefault, so the two results may differ by the
    // time between the calls; hence the tolerance of five seconds.
    double expected = dateFromDateForm("now-3600").secondsSince1970;
    EXPECT_NEAR(foundation::textDoubleValue(*rel->getDefault()), expected, 5);
}

TEST(PPSPUIBehaviour, DisablingSourcesMustAllEnableAgain) {
    auto ui = build(popup());
    // Disabling sources are kept by name. A and B each hold the control disabled, and the repeated
    // A adds nothing.
    ui->setEnabled(false, "A");
    ui->setEnabled(false, "B");
    ui->setEnabled(false, "A");  // already counted
    EXPECT_FALSE(ui->isEnabled());
    // C never disabled the control, so its enabling releases nothing. A and then B have to enable
    // before the control comes back, and the list of names is then empty.
    ui->setEnabled(true, "C");
    EXPECT_FALSE(ui->isEnabled());
    ui->setEnabled(true, "A");
    EXPECT_FALSE(ui->isEnabled());
    ui->setEnabled(true, "B");
    EXPECT_TRUE(ui->isEnabled());
    EXPECT_TRUE(ui->theNameOfDisabledKey().empty());
}

TEST(PPSPUIBehaviour, LogicalSumStaysEnabledWhileOneSourceEnables) {
    auto ui = build(popup());
    // This is the opposite rule to setEnabled: one enabling source is enough. With A and B
    // enabling, losing A changes nothing, and losing B, the last one, disables the control.
    ui->setEnabledPositively(true, "A");
    ui->setEnabledPositively(true, "B");
    EXPECT_TRUE(ui->isEnabled());
    ui->setEnabledPositively(false, "A");
    EXPECT_TRUE(ui->isEnabled());
    ui->setEnabledPositively(false, "C");  // never enabled it: nothing changes
    EXPECT_TRUE(ui->isEnabled());
    ui->setEnabledPositively(false, "B");
    EXPECT_FALSE(ui->isEnabled());
    // The whole rule counts as a single disabling source under this fixed name; A and B are not
    // listed.
    EXPECT_EQ(ui->theNameOfDisabledKey(), std::vector<std::string>{"logical_sum_condition"});
    // Any source may lift it, even one whose earlier false had no effect.
    ui->setEnabledPositively(true, "C");
    EXPECT_TRUE(ui->isEnabled());
}

TEST(PPSPUIBehaviour, DisabledSelectionMovesToTheFirstEnabledItemAndAnnouncesIt) {
    auto ui = build(popup());
    Recorder r({"Media"});
    // The selected default "Letter" gets disabled and "A4" before it is disabled too, so the
    // selection moves on to "Legal".
    ui->setEnabledByDictionary({{"A4", false}, {"Letter", false}, {"Legal", true}});
    EXPECT_FALSE(toolkit::isItemEnabled(ui->popupButton(), 0));
    EXPECT_TRUE(toolkit::isItemEnabled(ui->popupButton(), 2));
    EXPECT_EQ(ui->getStringValue(), "Legal");
    ASSERT_EQ(r.posts.size(), 1u);
    // The forced move is announced with the new keyword, in the same form as a choice made by a
    // person, so listeners need no separate case for it.
    EXPECT_EQ(r.posts[0].userInfo.stringFor("Paramater"), "Legal");
    // A disabled item cannot be chosen.
    EXPECT_FALSE(toolkit::userSelectItem(ui->popupButton(), 0));
}

TEST(PPSPUIBehaviour, EnablingColoursTheLabelsAndLeavesTheViewAlone) {
    auto ui = build({{"mainKeyword", "M"}, {"control_type", "PopupButton"}, {"text", "Media"}, {"choices", choices({"A"})}});
    ui->setEnabled(false);
    EXPECT_FALSE(ui->popupButton()->isEnabled());
    EXPECT_EQ(toolkit::textColorOf(ui->titleText()), toolkit::disabledControlTextColor());
    // The qualified call asks Qt about the widget itself, since PPSPUI has an isEnabled of its
    // own. The view stays enabled while the controls inside it are switched.
    EXPECT_TRUE(ui->QWidget::isEnabled());
    ui->setHidden(true);
    EXPECT_TRUE(ui->isHidden());
    // Hiding the control also takes its title off the screen, as seen from the control.
    EXPECT_FALSE(ui->titleText()->isVisibleTo(ui.get()));
    ui->setHidden(false);
    EXPECT_FALSE(ui->isHidden());
}

TEST(PPSPUIBehaviour, RunTimePopupItems) {
    Dictionary d = popup();
    auto ui = build(d);
    // Each pair is the title and then the keyword, and the new list replaces the items from the
    // description. Reading gives the keyword "T2", and setting "T1" selects the title "Tray 1".
    ui->setPopupButtonArray({{"Tray 1", "T1"}, {"Tray 2", "T2"}});
    EXPECT_EQ(toolkit::numberOfItems(ui->popupButton()), 2);
    toolkit::userSelectItem(ui->popupButton(), 1);
    EXPECT_EQ(ui->getStringValue(), "T2");
    ui->setStringValue("T1");
    EXPECT_EQ(toolkit::titleOfSelectedItem(ui->popupButton()), "Tray 1");

    // Adding starts again from the description's three choices, not from the two trays, so there
    // are four items and "Extra" is at index 3.
    ui->addPopupButtonArray({{"Extra", "X"}});
    EXPECT_EQ(toolkit::numberOfItems(ui->popupButton()), 4);
    EXPECT_EQ(toolkit::itemTitle(ui->popupButton(), 3), "Extra");

    // Removal goes by keyword. It too starts from the description's choices, so "Extra" is gone as
    // well and "Letter" alone remains.
    ui->removePopupButtonArray({"A4", "Legal"});
    ASSERT_EQ(toolkit::numberOfItems(ui->popupButton()), 1);
    EXPECT_EQ(toolkit::itemTitle(ui->popupButton(), 0), "T_Letter");

    std::vector<std::string> logged;
    foundation::setLogSink([&](const std::string& l) { logged.push_back(l); });
    // An empty list changes nothing in any of the three calls, and two of them log a line.
    ui->addPopupButtonArray({});
    ui->removePopupButtonArray({});
    ui->setPopupButtonArray({});
    // The sink refers to the local vector, so it is taken away before that vector goes out of
    // scope.
    foundation::setLogSink(nullptr);
    EXPECT_EQ(logged, (std::vector<std::string>{"##### Invalid list!", "##### Invalid list!"}));
    EXPECT_EQ(toolkit::numberOfItems(ui->popupButton()), 1);
}

TEST(PPSPUIBehaviour, ReadersOfTheDescription) {
    auto ui = build({{"mainKeyword", "M"}, {"control_type", "PopupButton"}, {"text", "Media"},
                     {"text_for_message", "Paper"}, {"isEnableSpread", true}, {"choices", choices({"A", "B"})},
                     {"condition", Dictionary{{"A", Dictionary{{"X", true}}}}}});
    // text_for_message takes precedence over text, which would have given "Media".
    EXPECT_EQ(ui->mainKeywordText(), "Paper");
    EXPECT_TRUE(ui->getSpreadValue());
    EXPECT_EQ(ui->getChoicesCount(), 2u);
    EXPECT_TRUE(ui->getConditionDictionary().contains("A"));
    EXPECT_EQ(ui->getOptionText("B"), "T_B");
    EXPECT_EQ(ui->getOptionText("Z"), std::nullopt);
    auto field = build({{"mainKeyword", "T"}, {"control_type", "TextField_text"}});
    // A control without choices gives the largest 32-bit value, not 0. Code that loops up to this
    // count has to test for it first.
    EXPECT_EQ(field->getChoicesCount(), 0xFFFFFFFFu);
    EXPECT_FALSE(field->isEmptycheck());
    field->setStringValue("x");
    // The result is true once the field holds text and false while it is empty, so read it as "has
    // a value".
    EXPECT_TRUE(field->isEmptycheck());
    EXPECT_EQ(field->getSelectedOptionText(), "x");
    // Copies the current value into the old one; getOldValue gives it back.
    field->updateOldValue();
    EXPECT_EQ(field->getOldValue(), "x");
}

TEST(PPSPUIBehaviour, UpdateValueShowsOnlyADifferentValue) {
    auto ui = build({{"mainKeyword", "T"}, {"control_type", "TextField_text"}});
    // Changes the shown text without touching the stored value, so the two can be told apart
    // below.
    ui->text()->setText("typed");
    ui->updateValue("first");  // nothing stored yet: stored, not shown
    EXPECT_EQ(ui->value(), "first");
    EXPECT_EQ(ui->text()->text().toStdString(), "typed");
    // A value is stored now and differs from the new one, so this time the field is rewritten as
    // well.
    ui->updateValue("second");
    EXPECT_EQ(ui->text()->text().toStdString(), "second");
}

TEST(PPSPUIBehaviour, DestroyingAControlWhoseFieldHasTheFocusIsSafe) {
    QWidget window;
    toolkit::setFrameSize(&window, 400, 72);
    // Made with new as a child of the window, so the test can delete it while the window is still
    // alive and active.
    auto* ui = new PPSPUI(&window);
    toolkit::setFrame(ui, {0, 0, 400, 72});
    ui->setControlDictionary({{"mainKeyword", "N"}, {"control_type", "TextField_number"}, {"min", "0"}, {"max", "9"}}, nullptr);
    ui->updateControl();
    window.show();
    window.activateWindow();
    ui->text()->setFocus();
    // Activation and focus arrive as events, so they have to be processed before the focus can be
    // checked. Without the focus the deletion below would prove nothing.
    QApplication::processEvents();
    ASSERT_TRUE(ui->text()->hasFocus());
    // Deleting a focused field makes Qt move the focus away during the destruction. The control
    // must not end the edit on parts that are already gone; the test passes by not crashing.
    delete ui;
}

namespace {

// Counts the descendants at every level; the control itself is not included.
size_t builtChildren(const PPSPUI& control) {
    size_t n = 0;
    for (const PPSPUI* child : control.childControls()) n += 1 + builtChildren(*child);
    return n;
}

}  // namespace

// Children are built once per mention: levels that each list the next
// control many times multiply. The tree of one control holds a bounded number.
TEST(PPSPUIBehaviour, ChildControlsOfOneTreeStopAtTheLimit) {
    const size_t limit = PPSPUI::kMaxTreeChildren;
    auto check = [] { return Dictionary{{"control_type", "CheckBox"}, {"choices", choices({"True", "False"})}}; };
    auto listing = [&](const std::string& keyword, Array children) {
        Dictionary d = check();
        d.set("mainKeyword", keyword);
        d.set("other_controls", std::move(children));
        return d;
    };
    // A lists B ten times, B lists C (limit / 10 - 1) times: the limit exactly; one more C in A passes it.
    const Array tenB(10, foundation::Value("B")), cs(limit / 10 - 1, foundation::Value("C"));
    Array tenBAndC = tenB;
    tenBAndC.push_back("C");
    // Without a limit, four levels of thirty would make 30 + 900 + 27000 + 810000 children.
    auto thirty = [](const char* name) { return Array(30, foundation::Value(name)); };
    struct Case {
        const char* name;
        Array top;
        size_t built;
        bool limited;
    } cases[] = {
        {"at the limit", tenB, limit, false},
        {"one past it", tenBAndC, limit, true},
        {"four levels of thirty", thirty("D1"), limit, true},
    };
    auto source = std::make_shared<UIDescription>(Dictionary{{"B", listing("B", cs)},
                                                             {"C", listing("C", {})},
                                                             {"D1", listing("D1", thirty("D2"))},
                                                             {"D2", listing("D2", thirty("D3"))},
                                                             {"D3", listing("D3", thirty("D4"))},
                                                             {"D4", listing("D4", {})}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logs;
        foundation::setLogSink([&](const std::string& line) { logs.push_back(line); });
        auto ui = std::make_unique<PPSPUI>();
        toolkit::setFrame(ui.get(), {0, 0, 400, 72});
        ui->setDescriptionSource(source);
        ui->setControlDictionary(listing("A", c.top), nullptr);
        ui->updateControl();
        // Taken away before the checks, so the count covers the building alone, and before the
        // vector it refers to ends with this loop pass.
        foundation::setLogSink({});
        EXPECT_EQ(builtChildren(*ui), c.built);
        EXPECT_EQ(ui->childLimitReached(), c.limited);
        // Reaching the limit is logged once for the whole tree, however many children are left out
        // after it. A tree that just fills the limit logs nothing.
        EXPECT_EQ(logs.size(), c.limited ? 1u : 0u);
    }
}

// What a person can pick now: a pop-up's enabled items (no separators), the
// other pick-one controls' choices; controls that take a free value offer none.
TEST(PPSPUIBehaviour, OfferedChoicesAreWhatAPersonCanPickNow) {
    Array withSeparator = choices({"A4", "Letter"});
    withSeparator.push_back(Dictionary{{"separator", true}});
    withSeparator.push_back(Dictionary{{"choice", "Legal"}, {"text", "T_Legal"}});
    auto media = build({{"mainKeyword", "Media"}, {"control_type", "PopupButton"}, {"choices", withSeparator}});
    // Items are enabled by keyword. "Letter" then drops out because it is disabled, and the
    // separator because it is no choice.
    media->setEnabledByDictionary({{"A4", true}, {"Letter", false}, {"Legal", true}});
    EXPECT_EQ(media->offeredChoices(), (std::vector<std::string>{"A4", "Legal"}));

    struct Case {
        const char* what;
        Dictionary d;
        // No value means that the control takes free input, which differs from an empty list,
        // where nothing could be picked.
        std::optional<std::vector<std::string>> offered;
    };
    const Case cases[] = {
        {"radio rows", {{"control_type", "HRadioButton"}, {"choices", choices({"L", "R"})}}, {{"L", "R"}}},
        {"check box", {{"control_type", "CheckBox"}, {"choices", choices({"True", "False"})}}, {{"True", "False"}}},
        {"slider over choices", {{"control_type", "Slider"}, {"choices", choices({"Lo", "Hi"})}}, {{"Lo", "Hi"}}},
        {"slider over a range", {{"control_type", "Slider"}, {"min", "0"}, {"max", "9"}}, std::nullopt},
        {"number field", {{"control_type", "TextField_number"}, {"min", "1"}, {"max", "9"}}, std::nullopt},
        {"date", {{"control_type", "DatePicker"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        Dictionary d = c.d;
        // The keyword is the same for each case, so it is added here and not repeated in the
        // table.
        d.set("mainKeyword", "K");
        EXPECT_EQ(build(d, 400, 220)->offeredChoices(), c.offered) << c.what;
    }
}
