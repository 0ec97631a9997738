// An option control builds its views on first need. Until then it must answer
// and change exactly as a built one would; these tests drive a waiting control
// and a built twin through the same steps, compare every answer after each
// step, and at the end compare the waiting control's views, once built, with
// the twin's.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QByteArray>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <functional>
#include <sstream>

#include "foundation/Preferences.h"
#include "foundation/ScopeGuard.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/ImageView.h"
#include "toolkit/PopupButton.h"
#include "toolkit/Rect.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "support/ControlsFixture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

using ppdetest::controlsFixtureBundle;

// Each title is the keyword with T_ in front, so "A4" is shown as "T_A4". A mix-up between a
// choice's keyword and its title then shows in the compared text.
Array choices(std::initializer_list<const char*> keys) {
    Array a;
    for (const char* k : keys) a.push_back(Dictionary{{"choice", k}, {"text", std::string("T_") + k}});
    return a;
}

// The fixture bundle's description of that name, or the given dictionary.
struct Described {
    std::string name;
    Dictionary dictionary;
};

Described fromFixture(const std::string& name) {
    // A name the fixture does not have is recorded as a failure but does not stop the test: the
    // caller goes on with an empty dictionary.
    auto d = UIDescription::forBundle(*controlsFixtureBundle()).find(name);
    EXPECT_TRUE(d.has_value()) << name;
    return {name, d ? d->dictionary() : Dictionary{}};
}

// A control in a pane that is not shown, as the panel makes them.
struct Made {
    // Held by pointer, so the widget keeps its address when a Made is returned or moved, and the
    // child's parent pointer stays valid.
    std::unique_ptr<QWidget> pane = std::make_unique<QWidget>();
    // Not owned here: the pane is its Qt parent and deletes it, so it must not be used once the
    // Made is gone.
    PPSPUI* ui = nullptr;
};

// Both twins come from this one sequence and differ only in buildNow. The pane is never shown
// here, so no show event can build the views of the waiting twin.
Made make(const Dictionary& d, bool buildNow) {
    Made m;
    toolkit::setFrameSize(m.pane.get(), 400, 400);
    m.ui = new PPSPUI(m.pane.get());
    toolkit::setFrame(m.ui, {0, 0, 400, 250});
    m.ui->setDescriptionSource(std::make_shared<UIDescription>(UIDescription::forBundle(*controlsFixtureBundle())));
    m.ui->setControlDictionary(d, controlsFixtureBundle());
    m.ui->updateControl();
    // Built only after updateControl, so the built twin has its views before the first step, while
    // the waiting one has just its description.
    if (buildNow) m.ui->buildViews();
    return m;
}

// The quotes keep an empty string, written as "", apart from no value at all, written as none.
std::string text(const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : "none"; }

// An empty list reads [] and a missing one reads none, so the two never compare equal. Two entries
// read [A4,Letter,].
std::string text(const std::optional<std::vector<std::string>>& list) {
    if (!list) return "none";
    std::string out = "[";
    for (const auto& s : *list) out += s + ",";
    return out + "]";
}

// Everything the store, the rules and the panel ask of a control.
std::string answers(PPSPUI& c) {
    std::ostringstream out;
    out << c.mainKeyword() << ": value " << text(c.getStringValue()) << " unsupported " << text(c.getUnsportValue())
        << " selected " << text(c.getSelectedOptionText()) << " offered " << text(c.offeredChoices()) << " enabled "
        << c.isEnabled() << " hidden " << c.isHidden() << " emptycheck " << c.isEmptycheck();
    // The state is asked of check boxes only; the other kinds leave this part out of their line.
    if (c.controlType() == ControlType::CheckBox) out << " checkbox " << c.checkBoxState();
    out << "\n";
    // Recursion puts the children's answers into the same text, so a step that changes a child
    // differently in the two twins also fails the comparison.
    for (PPSPUI* child : c.childControls()) out << "  " << answers(*child);
    return out.str();
}

// What the built views show, for the control and its children.
std::string views(PPSPUI& c) {
    // The result is one line for each built view, in the order builtViews gives them, so a
    // different order of views counts as a difference too.
    std::ostringstream out;
    for (const auto& b : c.builtViews()) {
        QWidget* v = b.view;
        toolkit::Rect f = toolkit::frameOf(v);
        // Visibility is asked relative to the control. The pane of these twins is never shown, so
        // isVisible would be false for every view and would hide a wrong hidden flag.
        out << b.role << " [" << f.x << "," << f.y << "," << f.width << "," << f.height << "] hidden "
            << !v->isVisibleTo(&c) << " enabled " << v->isEnabled() << " colour "
            << v->palette().color(QPalette::WindowText).name().toStdString();
        // The casts below are independent tests, not a chain: each adds its part when the view is
        // of that kind, and a view that matches none has only the common part above.
        if (auto* l = qobject_cast<QLabel*>(v)) out << " label " << l->text().toStdString();
        if (auto* box = qobject_cast<QCheckBox*>(v)) out << " checked " << box->isChecked();
        // Both the text on display and the accepted value are written, as the two can differ.
        if (auto* f = qobject_cast<PPSPTextField*>(v)) out << " text " << f->text().toStdString() << " accepted " << f->sValue();
        if (auto* s = dynamic_cast<toolkit::Stepper*>(v)) out << " stepper " << s->doubleValue();
        if (auto* s = dynamic_cast<toolkit::Slider*>(v)) out << " slider " << s->doubleValue();
        // The size alone would not tell two icons of equal size apart, so a hash of the pixel
        // bytes is added.
        if (auto* i = dynamic_cast<toolkit::ImageView*>(v))
            out << " image " << i->image().width() << "x" << i->image().height() << " "
                << qHash(QByteArray(reinterpret_cast<const char*>(i->image().constBits()), i->image().sizeInBytes()));
        // Besides the current index, every item is written with its title, keyword and flags, so
        // items that were added, removed, disabled or given an icon while waiting must all turn up
        // in the built pop-up.
        if (auto* p = qobject_cast<QComboBox*>(v)) {
            out << " current " << p->currentIndex() << " autoenables " << toolkit::autoenablesItems(p);
            for (int i = 0; i < p->count(); ++i)
                out << " {" << toolkit::itemTitle(p, i) << "|" << toolkit::itemRepresentedObject(p, i).stringOr() << "|"
                    << toolkit::isItemEnabled(p, i) << toolkit::isSeparatorItem(p, i) << toolkit::itemHasImage(p, i) << "}";
        }
        out << "\n";
    }
    // Children follow their parent with their own views, down to the deepest level.
    for (PPSPUI* child : c.childControls()) out << "child " << child->mainKeyword() << "\n" << views(*child);
    return out.str();
}

using Step = std::function<void(PPSPUI&)>;

struct Case {
    std::string name;
    Described description;
    // Run in order on the same control, so each step starts from the state the earlier ones left.
    // A new step in the middle changes what the later ones test.
    std::vector<Step> steps;
};

Step value(const std::string& v) {
    // The string is captured by copy, because the step runs long after the argument of value() is
    // gone. The helpers below do the same.
    return [v](PPSPUI& c) { c.setStringValue(v); };
}
// The name says who disables the control. Where a case enables it again, it passes the same name.
Step disable(const std::string& from) {
    return [from](PPSPUI& c) { c.setEnabled(false, from); };
}
Step enable(const std::string& from) {
    return [from](PPSPUI& c) { c.setEnabled(true, from); };
}
Step hide(bool hidden) {
    return [hidden](PPSPUI& c) { c.setHidden(hidden); };
}

// A pop-up with a separator, value icons for one choice, and a default.
Described mediaWithSeparator() {
    Array list = choices({"A4", "Letter"});
    // The separator goes in before Legal is appended, which gives A4, separator, Letter, Legal.
    // The default Letter is therefore at index 2, not 1, so an index that skips separators would
    // show up.
    list.insert(list.begin() + 1, Value(Dictionary{{"choice", "-"}, {"separator", true}}));
    list.push_back(Value(Dictionary{{"choice", "Legal"}, {"text", "T_Legal"}}));
    return {"Media", Dictionary{{"mainKeyword", "Media"}, {"control_type", "PopupButton"}, {"text", "Media"},
                                {"isEnabledIcon", true}, {"choices", list}, {"default", "Letter"}}};
}

// The steps deliberately leave the offered values. The slider from 10 to 20 is given 15, then 150
// and -3; the number field from 0.5 to 10.25 is given 2.5 and 7.125, then an empty text and 12. No
// expected result is written down: the built twin supplies it.
std::vector<Case> cases() {
    // Legal is selected when this arrives, so the selected item itself is turned off. The steps
    // capture both dictionaries by copy, since these locals end when the function returns.
    Dictionary onlyA4{{"A4", true}, {"Letter", false}, {"Legal", false}};
    // With no choice left enabled there is nothing for the selection to move to.
    Dictionary noneEnabled{{"A4", false}, {"Letter", false}, {"Legal", false}};
    return {
        {"popup",
         mediaWithSeparator(),
         {value("Legal"),
          [=](PPSPUI& c) { c.setEnabledByDictionary(onlyA4); },  // the selection moves to A4
          value("Other"),                                        // not offered: kept as unsupported
          [=](PPSPUI& c) { c.setEnabledByDictionary(noneEnabled); }, disable("rule"), hide(true), hide(false),
          enable("rule")}},
        {"popup as described", mediaWithSeparator(), {value("A4")}},
        {"popup items at run time",
         mediaWithSeparator(),
         {[](PPSPUI& c) { c.setPopupButtonArray({{"One", "1"}, {"Two", "2"}}); }, value("2"),
          [](PPSPUI& c) { c.addPopupButtonArray({{"Three", "3"}}); }, value("3"),
          [](PPSPUI& c) { c.removePopupButtonArray({"A4"}); }, value("Legal")}},
        {"popup hidden by its description",
         {"Hidden", Dictionary{{"mainKeyword", "Hidden"}, {"control_type", "PopupButton"}, {"text", "H"},
                               {"isHidden", true}, {"choices", choices({"a", "b"})}}},
         {value("b"), hide(false)}},
        {"check box with state icons and child controls",
         fromFixture("Staple"),
         {value("True"), hide(true), value("False"), hide(false), disable("x"), value("True"), enable("x"),
          [](PPSPUI& c) { c.setCheckBoxState(0); }}},
        {"inverted check box",
         {"Inverted", Dictionary{{"mainKeyword", "Inverted"}, {"control_type", "CheckBox"}, {"text", "Inv"},
                                 {"isInvert", true}, {"choices", choices({"On", "Off"})}, {"default", "On"}}},
         {value("Off"), [](PPSPUI& c) { c.setCheckBoxState(1); }}},
        {"text field hidden until asked for",
         {"Name", Dictionary{{"mainKeyword", "Name"}, {"control_type", "TextField_text"}, {"text", "Name"},
                             {"isTargetOnlyHidden", true}, {"isEnabledButton", true}, {"button_text", "Go"}}},
         {value(""), value("abc"), hide(false), disable("r"), value(""), enable("r"), hide(true)}},
        {"secure field",
         {"Pin", Dictionary{{"mainKeyword", "Pin"}, {"control_type", "SecureTextField_text"}, {"default", "1234"}}},
         {value("99"), disable("r")}},
        {"number field with decimals",
         {"Gap", Dictionary{{"mainKeyword", "Gap"}, {"control_type", "TextField_number"}, {"text", "Gap"}, {"min", "0.5"},
                            {"max", "10.25"}, {"default", "2"}, {"desc_text", "(%@ - %@)"}}},
         {value("3"), value("2.5"), value("7.125"), value(""), value("12")}},
        {"slider over choices",
         {"Dark", Dictionary{{"mainKeyword", "Dark"}, {"control_type", "Slider"}, {"text", "D"},
                             {"choices", choices({"L", "N", "D"})}, {"default", "N"}}},
         {value("D"), value("X"), disable("r")}},
        {"slider over a range",
         {"Level", Dictionary{{"mainKeyword", "Level"}, {"control_type", "Slider"}, {"min", "10"}, {"max", "20"}}},
         {value("15"), value("150"), value("-3")}},
        {"radio rows",
         fromFixture("Duplex"),
         {value("Short"), value("Nothing"), value("Long"), [](PPSPUI& c) { c.selectMatrix(); }, disable("r"),
          hide(true)}},
        {"radio rows with a value icon",
         {"Staple", Dictionary{{"mainKeyword", "Staple"}, {"control_type", "RadioButton"}, {"isEnabledIcon", true},
                               {"choices", choices({"True", "False"})}, {"default", "True"}}},
         {value("False")}},
        {"date pickers",
         {"When", Dictionary{{"mainKeyword", "When"}, {"control_type", "DatePicker"}, {"text", "When"},
                             {"default", "1700000000"}, {"isTargetOnlyHidden", true}}},
         {value("1700003600"), hide(false)}},
        {"labels only",
         {"Note", Dictionary{{"mainKeyword", "Note"}, {"control_type", "Nothing"}, {"text", "Note"}}},
         {disable("r"), hide(true)}},
    };
}

// The function returns void because ASSERT_FALSE leaves it with a plain return. A failed assertion
// ends this case only, and the caller's loop goes on to the next one.
void runCase(const Case& k) {
    SCOPED_TRACE(k.name);
    Made waiting = make(k.description.dictionary, false);
    Made built = make(k.description.dictionary, true);
    // Were the views already there, the comparisons below would set two built controls side by
    // side and prove nothing about waiting.
    ASSERT_FALSE(waiting.ui->hasBuiltViews());
    // Compared once before the first step, so a difference that comes from the description alone
    // is not blamed on a step.
    EXPECT_EQ(answers(*waiting.ui), answers(*built.ui));
    for (size_t i = 0; i < k.steps.size(); ++i) {
        // Counted from 1, so "step 1" in a failure message is the first entry of the case's steps.
        SCOPED_TRACE("step " + std::to_string(i + 1));
        k.steps[i](*waiting.ui);
        k.steps[i](*built.ui);
        EXPECT_EQ(answers(*waiting.ui), answers(*built.ui));
    }
    // Checked after all steps and answers: neither changing the control nor asking it may have
    // built the views on the quiet.
    EXPECT_FALSE(waiting.ui->hasBuiltViews()) << "no step needs the views";
    // Only now are the views made, so they have to show the result of all the steps at once, while
    // the twin's views followed each step as it came.
    waiting.ui->buildViews();
    EXPECT_EQ(views(*waiting.ui), views(*built.ui));
    // Building must not change the state either, so the answers are compared once more.
    EXPECT_EQ(answers(*waiting.ui), answers(*built.ui));
}

TEST(ViewsOnFirstNeed, AWaitingControlAnswersAndBuildsAsABuiltOne) {
    for (const Case& k : cases()) runCase(k);
}

TEST(ViewsOnFirstNeed, NumbersWithADecimalCommaAnswerAlike) {
    foundation::Preferences::setPreferredLanguages({"de-DE"});
    // The languages are set through static functions and so outlast this test. The guard resets
    // them however the body is left.
    auto reset = foundation::ScopeGuard([] { foundation::Preferences::reset(); });
    // The filter goes by the description's name, not the case's name, "number field with
    // decimals". Rename both places together, or no case runs here.
    for (const Case& k : cases())
        if (k.description.name == "Gap") runCase(k);
}

TEST(ViewsOnFirstNeed, AskingForAPartBuildsTheViews) {
    Made m = make(mediaWithSeparator().dictionary, false);
    ASSERT_FALSE(m.ui->hasBuiltViews());
    QComboBox* popup = m.ui->popupButton();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(m.ui->hasBuiltViews());
    // The default from the description must be selected in the pop-up although no one set a value.
    EXPECT_EQ(toolkit::itemRepresentedObject(popup, popup->currentIndex()).stringOr(), "Letter");
}

// Shown, the control builds its views, shows those its state does not hide,
// and keeps its child controls above its own views.
TEST(ViewsOnFirstNeed, TheFirstShowBuildsAndShowsTheViews) {
    Made m = make(fromFixture("Staple").dictionary, false);
    // Set while waiting, so the icons checked below must follow a value that came before the
    // views.
    m.ui->setStringValue("True");
    // Without children the loop below would check nothing, and front() would have no element to
    // return.
    ASSERT_FALSE(m.ui->childControls().empty());
    m.pane->show();
    ASSERT_TRUE(m.ui->hasBuiltViews());
    // The pane is really shown here, so isVisible can be used, unlike in views().
    EXPECT_TRUE(m.ui->checkbox()->isVisible());
    EXPECT_TRUE(m.ui->icon_imageview_true()->isVisible());
    EXPECT_FALSE(m.ui->icon_imageview_false()->isVisible());
    for (PPSPUI* child : m.ui->childControls()) EXPECT_TRUE(child->hasBuiltViews()) << child->mainKeyword();
    // Qt paints later siblings over earlier ones, so a lower index for the check box means that it
    // lies beneath the child control.
    const QObjectList order = m.ui->children();
    EXPECT_LT(order.indexOf(m.ui->checkbox()), order.indexOf(m.ui->childControls().front()));
}

// Tab goes through the controls in the order they were described, whichever
// builds its views first.
TEST(ViewsOnFirstNeed, TabFollowsTheOrderTheControlsWereDescribedIn) {
    QWidget pane;
    std::vector<PPSPUI*> controls;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto* ui = new PPSPUI(&pane);
        toolkit::setFrame(ui, {0, 0, 400, 72});
        ui->setControlDictionary(Dictionary{{"mainKeyword", name}, {"control_type", "TextField_text"}}, nullptr);
        ui->updateControl();
        controls.push_back(ui);
    }
    // The views are built in the order C, A, D, B, so a tab order that merely followed the
    // building would differ from A, B, C, D.
    for (int i : {2, 0, 3, 1}) controls[size_t(i)]->buildViews();
    std::vector<QWidget*> order;
    // The focus chain is a ring, so the walk ends when it is back at the pane. Widgets that take
    // no focus are in the chain as well and are left out.
    for (QWidget* w = pane.nextInFocusChain(); w != &pane; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) order.push_back(w);
    std::vector<QWidget*> described;
    for (PPSPUI* c : controls) described.push_back(c->text());
    EXPECT_EQ(order, described);
}

// A control described while it is shown gets no show to wait for.
TEST(ViewsOnFirstNeed, AControlDescribedWhileShownBuildsAtOnce) {
    Made m = make(mediaWithSeparator().dictionary, true);
    m.pane->show();
    // The pane is already visible at this call and no show event follows it, so the views must be
    // there as soon as it returns.
    m.ui->updateControl();
    EXPECT_TRUE(m.ui->hasBuiltViews());
}

}  // namespace
