// The detailed settings window on panes of its own: the tabs it builds, both
// view styles, and confirming, refusing and cancelling a run.
#include <gtest/gtest.h>

#include <set>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "dialogs/DetailedSettingsWinController.h"
#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "panes/DataSource.h"
#include "panes/controls/NoEmptyTextField.h"
#include "support/TempDir.h"
#include "ProductLayouts.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/TextFieldDelegate.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;
using foundation::Value;

namespace {

// A file of the source tree (empty when it cannot be read, which the loading tests then show).
std::string readSource(const std::string& relative) {
    auto bytes = foundation::readFileBytes(std::string(PPDE_SOURCE_DIR) + "/" + relative);
    return bytes ? *bytes : std::string();
}

// A plug-in bundle with the product's window layouts and a few texts.
std::shared_ptr<foundation::Bundle> makeBundle(const ppdetest::TempDir& dir) {
    // The version entries are spread over three keys on purpose: the About panel test expects them
    // joined as "1.2.3 (456)", from "1.2", "3" and "456". Changing one of them changes that
    // expected text.
    Dictionary info{{"CFBundleIdentifier", "test.detailed"}, {"CFBundleDevelopmentRegion", "en"},
                    {"CFBundleShortVersionString", "1.2"}, {"NWBuildVersion", "3"}, {"CFBundleVersion", "456"},
                    {"NSHumanReadableCopyright", "(c) Test"}};
    dir.write("Test.plugin/Contents/Info.plist", foundation::PropertyList::writeXml(Value(info)));
    dir.write("Test.plugin/Contents/Resources/DetailedSettings.ui", readSource(PPDE_DETAILED_UI));
    dir.write("Test.plugin/Contents/Resources/About.ui", readSource(PPDE_ABOUT_UI));
    // "Cancel" has no entry here, so the button test can expect the plain key as its text.
    // "Layout" has one because it serves as the title of a pane that gives no name.
    Dictionary strings{{"Detailed Settings", "Detailed settings (en)"}, {"Setting", "OK (en)"}, {"Layout", "Layout (en)"}};
    dir.write("Test.plugin/Contents/Resources/en.lproj/Localizable.strings",
              foundation::PropertyList::writeXml(Value(strings)));
    return std::make_shared<foundation::Bundle>(dir.path() + "/Test.plugin");
}

// A pane view as the plug-ins build them: two columns of controls, beside an
// optional fake tab button.
QWidget* paneView(const std::string& name, bool fakeTabButton = false) {
    // The view has no parent, so whoever calls this owns it. The order of creation matters too:
    // content is made before column and the fake button, and the arrangement test takes the first
    // direct child to be content.
    auto* view = new QWidget;
    view->setObjectName(QString::fromStdString(name));
    auto* content = new QWidget(view);
    content->setGeometry(0, 0, 500, 400);
    auto* field = new QLineEdit(content);
    field->setObjectName(QString::fromStdString(name + "Field"));
    auto* column = new QWidget(view);  // a second column beside the first
    column->setObjectName("column");
    column->setGeometry(300, 0, 200, 400);
    if (fakeTabButton) {
        auto* fake = new QPushButton("fake", view);
        fake->setObjectName("fakeTab");
        // The action is stored as a dynamic property holding the selector's text. The arrangement
        // test expects a button marked like this to be hidden in tree style and shown again in tab
        // style.
        fake->setProperty("action", "clickedFakeTabButton:");
    }
    return view;
}

// Panes whose option values are the texts of their fields; consistent
// exactly when "MailAddress" is not empty.
class FakePanes : public ppde::DetailedSettingsPanes {
public:
    bool tree = false;
    // The keys are bundle names, and they need not match the object names: the pane "Notify+Mail"
    // has a view called "Mail". Lookups from the tests and from the controller go by the key.
    std::map<std::string, QWidget*> views{{"Page", paneView("Page", true)}, {"Layout", paneView("Layout")},
                                          {"Notify+Mail", paneView("Mail")}};
    int consistencyChecks = 0;
    int gathers = 0;
    bool lastGatherFileType = false;
    std::vector<bool> enabledStateUpdates;
    std::vector<Dictionary> restored;

    ~FakePanes() override {
        // The fake keeps ownership of its views even while they sit in the window's tabs. The
        // controller therefore has to give them up before its window is destroyed, or they would
        // be deleted a second time here.
        for (auto& [name, v] : views) delete v;
    }
    // The name must be a key of views: operator[] would insert a null view for an unknown name,
    // and the search would then run on a null pointer. The line edit sits inside content, and
    // findChild reaches it because it searches recursively.
    QLineEdit* field(const std::string& pane) {
        return views[pane]->findChild<QLineEdit*>();
    }
    bool loadPlugIns() override { return true; }
    Dictionary panesTreeDictionary() override {
        // Four items but three panes: the second has no "bundleName", so it must yield neither a
        // tab nor a row. "Layout" therefore ends up at index 1 and the mail pane at index 2.
        foundation::Array items{Value(Dictionary{{"itemName", "Page"}, {"bundleName", "Page"}}),
                                Value(Dictionary{{"itemName", "Group without pane"}}),
                                Value(Dictionary{{"itemName", "Layout"}, {"bundleName", "Layout"}}),
                                Value(Dictionary{{"itemName", "Mail"}, {"bundleName", "Notify+Mail"}})};
        return Dictionary{{"items", Value(items)}};
    }
    std::string panelNameOfBundleName(const std::string& name) override { return nameless.count(name) ? "" : name + " pane"; }
    std::set<std::string> nameless;  // panes that have no name of their own (yet)
    QWidget* panelViewOfBundleName(const std::string& name) override { return views.count(name) ? views[name] : nullptr; }
    bool getTabTreeView() override { return tree; }
    std::optional<Dictionary> gatherPrintOptionValues(bool fileType) override {
        // The values are read from the fields at the moment of the call, so text typed during a
        // modal run is seen by the next gather without any commit step.
        ++gathers;
        lastGatherFileType = fileType;
        return Dictionary{{"PageSize", field("Page")->text().toStdString()},
                          {"MailAddress", field("Notify+Mail")->text().toStdString()}};
    }
    // Restoring just records the dictionary and leaves the fields alone, so tests check what was
    // handed over, not what the fields show afterwards.
    void restorePrintOptionValues(const Dictionary& d) override { restored.push_back(d); }
    Dictionary defaultSettings() override { return Dictionary{{"PageSize", "A4"}, {"MailAddress", ""}}; }
    bool isPrintOptionConsistencyCheck(const Dictionary& d) override {
        // Each call is counted, refused ones included. The count tells a confirmation that was
        // stopped before the check from one that the check itself turned down.
        ++consistencyChecks;
        return !d.stringFor("MailAddress").empty();
    }
    void updateEnabledStates(bool unified) override { enabledStateUpdates.push_back(unified); }
};

// Sets up the surroundings a controller needs and takes them down again. Members are initialised
// in the order declared: dir must come before bundle, which is written into it, and presenter
// before scoped, which installs it. The controller is left empty until the constructor body has
// prepared the shared state.
struct Fixture {
    ppdetest::TempDir dir;
    std::shared_ptr<foundation::Bundle> bundle = makeBundle(dir);
    std::shared_ptr<FakePanes> panes = std::make_shared<FakePanes>();
    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scoped{presenter};
    std::unique_ptr<ppde::DetailedSettingsWinController> controller;

    explicit Fixture(bool tree = false, std::vector<std::string> languages = {"en"}) {
        // Shared state, languages and the bundle for texts are process-wide, so they are set
        // before the controller exists. Otherwise it could pick up what an earlier test left
        // behind.
        DataSource::resetSharedState();
        foundation::Preferences::setPreferredLanguages(std::move(languages));
        ppde::SetNSBundleForLocalizedString(bundle);
        panes->tree = tree;
        controller = std::make_unique<ppde::DetailedSettingsWinController>(panes, bundle);
    }
    ~Fixture() {
        // The controller goes first, while the panes, presenter and texts it uses are still there.
        // The global bundle and languages are then cleared so that the next test starts from a
        // known state.
        controller.reset();
        ppde::SetNSBundleForLocalizedString(nullptr);
        foundation::Preferences::reset();
    }
    // Several tests change the panes after building the fixture and before the first call of this,
    // and expect the window to show the change. Such preparation has to stay ahead of the first
    // call.
    QWidget* window() { return controller->window(); }
    // ASSERT_TRUE in a helper returns from the helper alone. A click that is not accepted marks
    // the test as failed, but the lines after the call still run.
    void click(QAbstractButton* b) { ASSERT_TRUE(ppde::toolkit::userClick(b)); }
};

TEST(DetailedSettingsWindow, GetsOneTabPerPaneOfThePanesTree) {
    Fixture f;
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.window()->windowTitle().toStdString(), "Detailed settings (en)");
    EXPECT_EQ(f.controller->okButtonOutlet()->text().toStdString(), "OK (en)");
    EXPECT_EQ(f.controller->cancelButtonOutlet()->text().toStdString(), "Cancel");
    QTabWidget* tabs = f.controller->tabView();
    ASSERT_EQ(tabs->count(), 3);  // the item without "bundleName" has no tab
    const char* labels[] = {"Page pane", "Layout pane", "Notify+Mail pane"};
    const char* ids[] = {"Page", "Layout", "Notify+Mail"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i).toStdString(), labels[i]);
        // The identifier is the bundle name, not the visible label, so a tab can be matched to its
        // pane even when the title is localised or missing.
        EXPECT_EQ(tabs->widget(i)->property("identifier").toString().toStdString(), ids[i]);
    }
}

// A pane whose plug-in gives no name (its view empty or not built) keeps a
// title in the tab and in the tree: its bundle's name, localised.
TEST(DetailedSettingsWindow, APaneWithoutANameIsTitledByItsBundle) {
    Fixture f(/*tree=*/true);
    // Done before the window is first asked for, so the tab and the tree row are both built
    // without a panel name. The bundle name "Layout" is then looked up in the strings table and
    // gives "Layout (en)".
    f.panes->nameless.insert("Layout");
    ASSERT_NE(f.window(), nullptr);
    EXPECT_EQ(f.controller->tabView()->tabText(1).toStdString(), "Layout (en)");
    DataSource* source = f.controller->dataSource();
    ASSERT_EQ(source->rowCount(), 3);
    EXPECT_EQ(source->index(1, 0).data().toString().toStdString(), "Layout (en)");
}

TEST(DetailedSettingsWindow, ArrangesForTabsAndForTheTree) {
    Fixture f(/*tree=*/true);
    ASSERT_NE(f.window(), nullptr);
    QTabWidget* tabs = f.controller->tabView();
    QWidget* page = f.panes->views["Page"];
    // An empty name matches any child, so restricting the search to direct children returns the
    // first one created, which is content.
    QWidget* content = page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* column = page->findChild<QWidget*>("column");
    QWidget* fake = page->findChild<QWidget*>("fakeTab");

    // The same widget pointers are checked before and after the style changes, so the panes must
    // be moved in place rather than rebuilt.
    auto expectTree = [&] {
        EXPECT_EQ(f.controller->viewStyle()->currentIndex(), 1);
        EXPECT_FALSE(f.controller->outlineView()->isHidden());
        EXPECT_GE(tabs->x(), 200);
        EXPECT_TRUE(tabs->tabBar()->isHidden());
        EXPECT_EQ(content->x(), 0);
        EXPECT_EQ(column->x(), 300);  // the columns keep their distance
        EXPECT_TRUE(fake->isHidden());
    };
    expectTree();

    // Index 0 of the style popup stands for tabs and index 1 for the tree.
    ASSERT_TRUE(ppde::toolkit::userSelectItem(f.controller->viewStyle(), 0));
    EXPECT_TRUE(f.controller->outlineView()->isHidden());
    EXPECT_LT(tabs->x(), 200);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    // Tab style shifts the direct children of the pane by 187: content goes from 0 to 187 and
    // column from 300 to 487, so the gap of 300 between them survives.
    EXPECT_EQ(content->x(), 187);
    EXPECT_EQ(column->x(), 487);
    EXPECT_FALSE(fake->isHidden());

    // Going back must undo the shift exactly. A shift that was not taken back would leave content
    // at 187 and fail the check for 0.
    ASSERT_TRUE(ppde::toolkit::userSelectItem(f.controller->viewStyle(), 1));
    expectTree();
}

TEST(DetailedSettingsWindow, TabStyleWithoutTreeAndTreeRowsSelectPanes) {
    {
        // This fixture lives in its own block so that its destructor clears the shared texts and
        // languages before the second fixture sets its own.
        Fixture f(/*tree=*/false);
        ASSERT_NE(f.window(), nullptr);
        EXPECT_EQ(f.controller->viewStyle()->currentIndex(), 0);
        EXPECT_TRUE(f.controller->outlineView()->isHidden());
    }
    Fixture f(/*tree=*/true);
    ASSERT_NE(f.window(), nullptr);
    DataSource* source = f.controller->dataSource();
    ASSERT_EQ(source->rowCount(), 3);
    QModelIndex mail = source->index(2, 0);
    EXPECT_EQ(mail.data().toString().toStdString(), "Notify+Mail pane");
    // Changing the current index of the selection model stands for the user picking a row. The
    // pane must follow at once, as the tab index is read right after.
    f.controller->outlineView()->selectionModel()->setCurrentIndex(mail, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(f.controller->tabView()->currentIndex(), 2);
}

TEST(DetailedSettingsWindow, GrowsSoThatTheWidestPaneFitsInBothStyles) {
    Fixture f(/*tree=*/true);
    // The size is set before the window is loaded, since that is when the window has to grow. 1100
    // by 700 is well above the 500 by 400 of the content.
    f.panes->views["Layout"]->resize(1100, 700);
    ASSERT_NE(f.window(), nullptr);
    QTabWidget* tabs = f.controller->tabView();
    QWidget* w = f.window();
    EXPECT_GE(tabs->width(), 1100);  // tree style: a pane at x = 0 beside the tree
    EXPECT_GE(tabs->height(), 700);
    EXPECT_LE(tabs->geometry().right(), w->width());
    ASSERT_TRUE(ppde::toolkit::userSelectItem(f.controller->viewStyle(), 0));
    // 1100 for the pane plus the offset of 187 asks for at least 1287. The tab view has to find
    // this within the window, because its right edge is checked against the window's width next.
    EXPECT_GE(tabs->width(), 1100 + 187);  // tab style: a pane at x = 187, the tree's room taken
    EXPECT_LE(tabs->geometry().right(), w->width());
    ASSERT_TRUE(ppde::toolkit::userSelectItem(f.controller->viewStyle(), 1));
    // After a round trip through both styles the OK button must still lie below the tabs and
    // inside the window, so growing the tab view has to take the button row along.
    EXPECT_LE(f.controller->okButtonOutlet()->geometry().right(), w->width());
    EXPECT_GT(f.controller->okButtonOutlet()->y(), tabs->geometry().bottom());
    EXPECT_LE(f.controller->okButtonOutlet()->geometry().bottom(), w->height());
}

TEST(DetailedSettingsWindow, TreeColumnWidthFollowsTheFirstLanguage) {
    // "es-ES" and "fr-CA" carry a region, so the width has to be found by the language part. "en"
    // follows as second language in each run and must not count: "de" gives 230, not the 185 of
    // "en".
    const std::pair<const char*, int> cases[] = {{"es-ES", 460}, {"de", 230}, {"it", 365}, {"fr-CA", 415},
                                                 {"ja", 185},    {"en", 185}};
    for (auto [language, width] : cases) {
        Fixture f(/*tree=*/true, {language, "en"});
        ASSERT_NE(f.window(), nullptr);
        EXPECT_EQ(f.controller->outlineView()->columnWidth(0), width) << language;
    }
}

TEST(DetailedSettingsWindow, ConfirmingInconsistentSettingsKeepsTheWindowOpenWithTheEdits) {
    Fixture f;
    ASSERT_NE(f.window(), nullptr);
    Dictionary options{{"PageSize", "A4"}, {"MailAddress", ""}};
    // Handlers are queued, and each modal run uses up one. The first types "A3" but leaves the
    // mail address empty, so the consistency check refuses and the window is run again, which
    // reaches the second handler.
    f.presenter->onModal([&](QWidget*) {
        ppde::toolkit::userType(f.panes->field("Page"), "A3");
        f.click(f.controller->okButtonOutlet());
    });
    f.presenter->onModal([&](QWidget*) {
        // The window is run again with the edit still in place.
        EXPECT_EQ(f.panes->field("Page")->text().toStdString(), "A3");
        ppde::toolkit::userType(f.panes->field("Notify+Mail"), "a@b.example");
        f.click(f.controller->okButtonOutlet());
    });
    EXPECT_EQ(f.controller->showAsModalDialog(options), 1);
    EXPECT_EQ(f.panes->consistencyChecks, 2);
    EXPECT_EQ(options, (Dictionary{{"PageSize", "A3"}, {"MailAddress", "a@b.example"}}));
    EXPECT_TRUE(f.window()->isHidden());
}

TEST(DetailedSettingsWindow, CancellingLeavesTheDictionaryAsItWas) {
    Fixture f;
    ASSERT_NE(f.window(), nullptr);
    const Dictionary before{{"PageSize", "A4"}, {"MailAddress", ""}};
    // Starts as a copy of before, so any entry written by the refused confirmation or by the
    // cancelled run shows up as a difference.
    Dictionary options = before;
    // A refused confirmation first, then Cancel.
    f.presenter->onModal([&](QWidget*) {
        ppde::toolkit::userType(f.panes->field("Page"), "B5");
        f.click(f.controller->okButtonOutlet());
    });
    f.presenter->onModal([&](QWidget*) { f.click(f.controller->cancelButtonOutlet()); });
    EXPECT_EQ(f.controller->showAsModalDialog(options), 0);
    EXPECT_EQ(options, before);

    // A run that nobody ends is not a confirmation either.
    EXPECT_NE(f.controller->showAsModalDialog(options), 1);
    EXPECT_EQ(options, before);
}

// A field that refuses to be left while it holds "bad".
class RefusesBad : public ppde::toolkit::TextFieldDelegate {
public:
    // Answering false means that editing may not end, so the field keeps the focus and the
    // confirmation cannot go on.
    bool controlTextShouldEndEditing(QLineEdit* field) override { return field->text() != "bad"; }
};

TEST(DetailedSettingsWindow, AFieldThatKeepsTheFocusSendsTheUserBackToTheWindow) {
    Fixture f;
    ASSERT_NE(f.window(), nullptr);
    RefusesBad delegate;
    QLineEdit* mail = f.panes->field("Notify+Mail");
    ppde::toolkit::setTextFieldDelegate(mail, &delegate);
    Dictionary options;
    f.presenter->onModal([&](QWidget*) {
        // The field needs the focus first: without an edit in progress there would be nothing to
        // end, and the delegate would not be asked when OK is clicked.
        ppde::toolkit::userFocus(mail);
        ppde::toolkit::userType(mail, "bad");
        f.click(f.controller->okButtonOutlet());
    });
    f.presenter->onModal([&](QWidget*) {
        // The refused text is still in the field in the second run, so it is cleared before the
        // new one is typed.
        ppde::toolkit::userClear(mail);
        ppde::toolkit::userType(mail, "ok@example");
        f.click(f.controller->okButtonOutlet());
    });
    EXPECT_EQ(f.controller->showAsModalDialog(options), 1);
    EXPECT_EQ(f.panes->consistencyChecks, 1);  // the refused end of editing was never checked
    EXPECT_EQ(options.stringFor("MailAddress"), "ok@example");
    // The delegate is a local declared after the fixture and so is destroyed before it. Taking it
    // off here keeps the field from holding a pointer to a dead object while the fixture is torn
    // down.
    ppde::toolkit::setTextFieldDelegate(mail, nullptr);
}

TEST(DetailedSettingsWindow, ANoEmptyFieldOfAPaneKeepsTheWindowOpenWhileEmpty) {
    Fixture f;
    auto* required = new ppde::NoEmptyTextField(f.panes->views["Layout"]);
    // The title goes into the alert: "Form name" gives "Enter the Form name."
    ppde::toolkit::setRepresentedObject(required, Value(Dictionary{{"title", "Form name"}}));
    ASSERT_NE(f.window(), nullptr);
    // The window hands out a field's own editor for fields of this kind and null for plain ones,
    // which leaves those to the default editor.
    EXPECT_EQ(f.controller->windowWillReturnFieldEditor(f.window(), required), required->fieldEditor());
    EXPECT_EQ(f.controller->windowWillReturnFieldEditor(f.window(), f.panes->field("Page")), nullptr);

    Dictionary options;
    f.presenter->onModal([&](QWidget* w) {
        // An empty field is held back only while its window is shown, so the run shows it
        // explicitly. The pane's tab is also brought to the front so that the field can take the
        // focus.
        w->show();
        f.controller->tabView()->setCurrentIndex(1);
        ppde::toolkit::userFocus(required);
        f.click(f.controller->okButtonOutlet());
    });
    f.presenter->onModal([&](QWidget*) {
        ppde::toolkit::userType(required, "Form A");
        ppde::toolkit::userType(f.panes->field("Notify+Mail"), "a@b.example");
        // Typing in the mail field came in between, so the focus is put back on the required
        // field. The click on OK then ends editing there, this time with a text, and the
        // confirmation reaches the consistency check.
        ppde::toolkit::userFocus(required);
        f.click(f.controller->okButtonOutlet());
    });
    EXPECT_EQ(f.controller->showAsModalDialog(options), 1);
    ASSERT_EQ(f.presenter->alerts().size(), 1u);
    EXPECT_EQ(f.presenter->alerts()[0].messageText, "Enter the Form name.");
    EXPECT_EQ(f.panes->consistencyChecks, 1);
}

TEST(DetailedSettingsWindow, ReformatCompletesTheDictionaryAndItsOwnEntriesWin) {
    Fixture f;
    f.panes->field("Page")->setText("A3");
    f.panes->field("Notify+Mail")->setText("pane@example");
    Dictionary options{{"MailAddress", "own@example"}, {"JobName", "x"}};
    // The panes gather "A3" and "pane@example". The page size is missing from options and is
    // added, the mail address is already there and stays "own@example", and "JobName", unknown to
    // the panes, is kept.
    f.controller->reformatPrintOption(options);
    EXPECT_EQ(options, (Dictionary{{"PageSize", "A3"}, {"MailAddress", "own@example"}, {"JobName", "x"}}));
    EXPECT_EQ(f.panes->enabledStateUpdates, std::vector<bool>{true});
    EXPECT_TRUE(f.panes->lastGatherFileType);
}

TEST(DetailedSettingsWindow, RevertRestoresTheDefaultsAndVersionInfoShowsTheAboutPanel) {
    Fixture f;
    ASSERT_NE(f.window(), nullptr);
    f.click(f.controller->revertToDefaultButton());
    ASSERT_EQ(f.panes->restored.size(), 1u);
    EXPECT_EQ(f.panes->restored[0], f.panes->defaultSettings());

    std::string shownVersion;
    // Queued before the click, because the click runs the About panel modally and returns after it
    // has ended. The handler must stop that run itself. If the label is not found, shownVersion
    // stays empty and the check below fails.
    f.presenter->onModal([&](QWidget* about) {
        if (auto* v = about->findChild<QLabel*>("versionField")) shownVersion = v->text().toStdString();
        ppde::toolkit::presenter().stopModal(ppde::toolkit::ModalResponseStop);
    });
    f.click(f.controller->versionInfoButton());
    EXPECT_EQ(shownVersion, "1.2.3 (456)");
}

}  // namespace
