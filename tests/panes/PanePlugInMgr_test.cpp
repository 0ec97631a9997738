// The pane plug-in manager on a test host bundle whose plug-in folder holds a
// real pane plug-in (under two roles) and six bundles that fail to load.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <chrono>
#include <dlfcn.h>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/Log.h"
#include "options/EncDec.h"
#include "options/Scramble.h"
#include "panes/PanePlugInMgr.h"
#include "panes/PrintOptionConsistency.h"
#include "serverdata/ServerDataLists.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/Slider.h"
#include "PaneTestSupport.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace tk = ppde::toolkit;
using foundation::Dictionary;
using foundation::Value;
using panetest::parseDescription;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A new Bundle object is made at each call, so managers never share one through this helper,
// though they read the same folder on disk.
std::shared_ptr<foundation::Bundle> hostBundle() {
    return std::make_shared<foundation::Bundle>(PPDE_TEST_PANE_HOST);
}

// The table's own order is kept, so a comparison with ElementsAre checks the order of the plug-ins
// as well as their names.
std::vector<std::string> tableNames(const ppde::PanePlugInMgr& mgr) {
    std::vector<std::string> names;
    for (const auto& p : mgr.plugIns()) names.push_back(p.name);
    return names;
}

// The panel's side: answers data sets by command name and records the commands asked for.
class FakePanel : public ppde::PDEObjectInterface {
public:
    // Names stay here in the order they were asked for, repeats included, until a test clears the
    // list.
    std::vector<std::string> commands;
    // Stands for the open document's length. Zero gives page ranges no upper limit, so a test of
    // that limit must set it first.
    int pages = 0;
    // The name is recorded before the answer is chosen, so commands that get no data show up in
    // the list too. Only "CalibFile" is answered, with a list of one row holding one file name.
    std::optional<Value> sendCommand(const std::string& name) override {
        commands.push_back(name);
        if (name == "CalibFile") return Value(foundation::Array{Value(foundation::Array{Value("a.cal")})});
        return std::nullopt;
    }
    int documentPageCount() override { return pages; }
};

TEST(PanePlugInMgrLoading, LoadsAPlugInOncePerRoleAndRecordsWhyOthersFailed) {
    // The modules of another or no interface version abort when their
    // factory runs: loading returns only if they were refused before it.
    ppde::PanePlugInMgr mgr(hostBundle());
    // The result is true although six bundles fail: a failure goes into the records and does not
    // spoil the loading of the others.
    EXPECT_TRUE(mgr.loadPlugIns());
    EXPECT_THAT(tableNames(mgr), ElementsAre("TestPane+Basic", "TestPane+Extra"));
    // Both roles come from one bundle, yet each must get a controller of its own.
    EXPECT_NE(mgr.paneControllerOfBundleName("TestPane+Basic"), mgr.paneControllerOfBundleName("TestPane+Extra"));

    using State = ppde::PlugInRecord::State;
    // Taken from the contract, so the expected texts stay right when the interface version is
    // raised.
    const std::string version = std::to_string(ppde::kPanePlugInContract.version);
    struct Expected {
        std::string name;
        State state;
        std::string reason;  // a part of it
    };
    // The entries stand in the order the records must have, because the loop below pairs them by
    // index. A bundle that fails has one record under its plain name, while the good one has a
    // record for each role.
    const std::vector<Expected> expected = {
        {"Broken", State::Failed, "Broken.bundle/Contents/Linux/libBroken.so: "},
        {"NoFactory", State::Failed, "no factory PPDECreate_MissingController"},
        {"NoVersion", State::Failed,
         "libNoVersion.so: declares no pane plug-in interface version (PPDEPanePlugInInterfaceVersion)"},
        {"NotAPane", State::Failed, "NotAPane.bundle: the principal class is not a pane plug-in"},
        {"OtherVersion", State::Failed,
         "libOtherVersion.so: built for pane plug-in interface version " + std::to_string(ppde::kPanePlugInContract.version + 1) +
             "; this loader takes version " + version},
        {"Refusing", State::Failed, "Refusing.bundle: the pane refused to initialise"},
        {"TestPane+Basic", State::Initialised, ""},
        {"TestPane+Extra", State::Initialised, ""},
    };
    const auto& records = mgr.plugInRecords();
    // An assertion that ends the test, since the loop would otherwise index past the end of a
    // shorter record list.
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(records[i].name(), expected[i].name);
        EXPECT_EQ(records[i].state(), expected[i].state);
        // The role is cut off to get the bundle's name: for "TestPane+Basic" the plus is at 8,
        // which leaves "TestPane". A name without a plus, such as "Broken", makes find return npos
        // and is kept whole.
        EXPECT_THAT(records[i].path(), HasSubstr("/Contents/PlugIns/" + expected[i].name.substr(0, expected[i].name.find('+')) + ".bundle"));
        // An empty reason needs its own check, because every string contains the empty string and
        // HasSubstr would pass on anything.
        if (expected[i].reason.empty()) EXPECT_THAT(records[i].reason(), IsEmpty());
        else EXPECT_THAT(records[i].reason(), HasSubstr(expected[i].reason));
    }
    // Eight records less the two initialised ones.
    EXPECT_EQ(mgr.skippedPlugIns().size(), 6u);

    EXPECT_TRUE(mgr.loadPlugIns());  // a name already in the table is not loaded again
    EXPECT_EQ(mgr.plugIns().size(), 2u);
}

// The plug-in folder is searched at every level: a bundle inside a folder is
// found, and so is one inside another bundle; a folder reached through a
// link is not entered, and a name that is only the extension is no bundle.
TEST(PanePlugInMgrLoading, BundlesAreFoundAtEveryLevelButNotThroughLinks) {
    ppdetest::TempDir dir;
    namespace fs = std::filesystem;
    const std::string plugIns = dir.path() + "/Host.bundle/Contents/PlugIns";
    // One bundle lies in a plain folder, one in another bundle's own plug-in folder, and the last
    // has nothing before its extension. The parent folders are created along the way.
    for (const char* folder : {"/Group/Deep.bundle/Contents", "/Top.bundle/Contents/PlugIns/Inner.bundle", "/.bundle"})
        fs::create_directories(plugIns + folder);
    dir.write("Host.bundle/Contents/PlugIns/notes.txt", "not a bundle");
    // This folder lies outside the host bundle, so the link made next is the only way to it from
    // the plug-in folder. If Linked.bundle turned up in the records, the link had been followed.
    fs::create_directories(dir.path() + "/Elsewhere/Linked.bundle");
    fs::create_directory_symlink(dir.path() + "/Elsewhere", plugIns + "/Link");

    ppde::PanePlugInMgr mgr(std::make_shared<foundation::Bundle>(dir.path() + "/Host.bundle"));
    EXPECT_FALSE(mgr.loadPlugIns());  // none of them holds a pane
    std::vector<std::string> found;
    // Bundles that fail to load are recorded too, which is what lets empty folders show what the
    // search found. Cutting off the length of the plug-in folder's path leaves names such as
    // "/Top.bundle".
    for (const auto& record : mgr.plugInRecords()) found.push_back(record.path().substr(plugIns.size()));
    // An outer bundle comes before the one inside it.
    EXPECT_THAT(found, ElementsAre("/Group/Deep.bundle", "/Top.bundle", "/Top.bundle/Contents/PlugIns/Inner.bundle"));
}

// Whether the process has the library at `path` mapped (without loading it).
bool mapped(const std::string& path) {
    // With RTLD_NOLOAD a handle comes back only if the library is already in the process. That
    // handle still adds a reference, so it must be closed again, or this check would itself keep
    // the library mapped and upset the later ones.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// A panel is made anew at each open: the encoder library its manager loaded
// stays for the next manager of the same bundle, and a manager of another
// bundle, once the first is gone, uses its own bundle's library instead.
TEST(PanePlugInMgrLoading, EncoderStaysForTheSameBundleAndIsReplacedForAnother) {
    namespace fs = std::filesystem;
    ppdetest::TempDir dir;
    // Two separate copies are needed: the dynamic loader takes paths that lead to one and the same
    // file as a single library, and then the two bundles could not be told apart.
    for (const char* name : {"First", "Second"}) {
        fs::create_directories(dir.path() + "/" + name + ".bundle/Contents/Resources");
        fs::copy_file(std::string(PPDE_BINARY_DIR) + "/lib/libmorwen.so",
                      dir.path() + "/" + name + ".bundle/Contents/Resources/libmorwen.so");
    }
    const std::string first = dir.path() + "/First.bundle/Contents/Resources/libmorwen.so";
    const std::string second = dir.path() + "/Second.bundle/Contents/Resources/libmorwen.so";
    auto bundle = [&](const char* name) { return std::make_shared<foundation::Bundle>(dir.path() + "/" + name + ".bundle"); };
    // The encoder belongs to the process and not to a manager, so one left by an earlier test has
    // to go before the first manager here is made.
    ppde::unloadEncDec();

    { ppde::PanePlugInMgr mgr(bundle("First")); }
    // The manager has already been destroyed at the end of its block, so this shows that the
    // library outlives it.
    EXPECT_TRUE(ppde::isEncDecLoaded());
    EXPECT_TRUE(mapped(first));
    {
        ppde::PanePlugInMgr again(bundle("First"));
        EXPECT_TRUE(mapped(first));
        // While a manager uses it, a manager of another bundle shares it.
        ppde::PanePlugInMgr beside(bundle("Second"));
        // The manager named again is still alive here, so the encoder it uses must not be swapped
        // for the second bundle's copy.
        EXPECT_FALSE(mapped(second));
    }
    { ppde::PanePlugInMgr other(bundle("Second")); }
    EXPECT_TRUE(ppde::isEncDecLoaded());
    // Both managers of the block above are gone by the time the last one is made, which is when
    // the first copy may be let go and the second loaded.
    EXPECT_FALSE(mapped(first));
    EXPECT_TRUE(mapped(second));
    // Leaves the process without an encoder, as the test found it after its own first unload.
    ppde::unloadEncDec();
}

// Each panel's manager walks the plug-in folder again: what was added or
// removed at any depth since the last walk is seen by the next manager.
TEST(PanePlugInMgrLoading, TheNextManagerSeesBundlesAddedOrRemovedAtAnyLevel) {
    ppdetest::TempDir dir;
    namespace fs = std::filesystem;
    const std::string plugIns = dir.path() + "/Host.bundle/Contents/PlugIns";
    fs::create_directories(plugIns + "/Group/Deep.bundle/Contents/Resources");
    fs::create_directories(plugIns + "/Top.bundle/Contents");
    // A new manager is made at each call, since it is the next manager that has to notice a
    // change. The result of loading is ignored because these empty bundles hold no pane; only
    // their records matter.
    auto found = [&] {
        ppde::PanePlugInMgr mgr(std::make_shared<foundation::Bundle>(dir.path() + "/Host.bundle"));
        mgr.loadPlugIns();
        std::vector<std::string> names;
        for (const auto& record : mgr.plugInRecords()) names.push_back(record.path().substr(plugIns.size()));
        return names;
    };
    // Folders last changed an hour ago, as an installed product's are, so
    // that the walk of them is kept and the change after it must be noticed.
    auto settle = [&] {
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        // The recursive walk below does not yield the folder it starts from, so the plug-in folder
        // gets its time separately.
        fs::last_write_time(plugIns, past);
        // Only folders are set back, as adding or removing an entry changes the time of the folder
        // that holds it.
        for (const auto& entry : fs::recursive_directory_iterator(plugIns))
            if (entry.is_directory()) fs::last_write_time(entry.path(), past);
    };
    settle();
    EXPECT_THAT(found(), ElementsAre("/Group/Deep.bundle", "/Top.bundle"));
    // The second look, with nothing changed in between, must give the same list as the first.
    EXPECT_THAT(found(), ElementsAre("/Group/Deep.bundle", "/Top.bundle"));

    // This changes the time of the Resources folder alone. The plug-in folder, Group and
    // Deep.bundle keep their old times, so a look at the upper levels would not reveal the new
    // bundle.
    fs::create_directories(plugIns + "/Group/Deep.bundle/Contents/Resources/Inner.bundle");
    EXPECT_THAT(found(), ElementsAre("/Group/Deep.bundle", "/Group/Deep.bundle/Contents/Resources/Inner.bundle",
                                     "/Top.bundle"));
    settle();
    // The result is dropped on purpose: the call walks the settled folders, so that the removal
    // after it meets a walk that can have been kept.
    found();
    fs::remove_all(plugIns + "/Top.bundle");
    EXPECT_THAT(found(), ElementsAre("/Group/Deep.bundle", "/Group/Deep.bundle/Contents/Resources/Inner.bundle"));
    settle();
    found();
    // Only the plug-in folder's time changes here. The folders below the renamed one keep their
    // old times, yet their paths must all be given under the new name.
    fs::rename(plugIns + "/Group", plugIns + "/Moved");
    EXPECT_THAT(found(), ElementsAre("/Moved/Deep.bundle", "/Moved/Deep.bundle/Contents/Resources/Inner.bundle"));
}

TEST(PanePlugInMgrLoading, RolesComeFromNodesAndDependencies) {
    // The names sit at the top level, in a nested node and in the options of a dependency.
    // "Page+Front" occurs twice, and the dependency's mainKeyword looks like a bundle name without
    // being one.
    auto roles = ppde::PanePlugInMgr::rolesOfPanesTree(parseDescription(R"({"items": [
      {"bundleName": "Page+Front"}, {"bundleName": "Layout"},
      {"items": [{"bundleName": "Page+Back", "dependency": {"mainKeyword": "Page+Nothing",
                   "A": {"bundleName": "Page+Front"}, "B": {"bundleName": "Finish+Fold"}}}]}]})"));
    // The repeated role is listed once, at its first place, and "Nothing" is absent because a
    // mainKeyword gives no role.
    EXPECT_THAT(roles["Page"], ElementsAre("Front", "Back"));
    EXPECT_THAT(roles["Finish"], ElementsAre("Fold"));
    // A name without a plus has no role and so no entry. It is counted and not indexed, since
    // indexing as above could add the key.
    EXPECT_FALSE(roles.count("Layout"));
}

TEST(PanePlugInMgrLoading, ConfigurationComesFromTheInformationFile) {
    ppde::PanePlugInMgr mgr(hostBundle());
    EXPECT_EQ(mgr.getUIFilePath(), std::string(PPDE_TEST_PANE_HOST) + "/Contents/Resources/HostUI.plist");
    EXPECT_TRUE(mgr.isPOD());
    EXPECT_TRUE(mgr.getTabTreeView());
    EXPECT_TRUE(mgr.isHiddenDuplex());
    EXPECT_FALSE(mgr.isHiddenCollate());

    std::vector<std::string> logs;
    // The sink is set before the manager is made, so that messages from its construction are
    // caught as well.
    foundation::setLogSink([&](const std::string& l) { logs.push_back(l); });
    ppde::PanePlugInMgr bare(std::make_shared<foundation::Bundle>(std::string(PPDE_TEST_DATA) + "/panes/Strings.bundle"));
    EXPECT_FALSE(bare.loadPlugIns());
    // Without its settings the manager answers that the keyword does not exist.
    EXPECT_FALSE(bare.isExistsInPpd("Duplex", std::nullopt));
    // The sink refers to the local list of messages, so it has to be taken away before that list
    // goes out of scope.
    foundation::setLogSink({});
    EXPECT_THAT(logs, ::testing::Contains("###Error:UISetting Plist file not found!"));
    EXPECT_THAT(logs, ::testing::Contains("###Error: panesTreeDictionary does not loaded."));
}

class PanePlugInMgrPanes : public ::testing::Test {
protected:
    // The scripted presenter is put in place before the plug-ins are loaded, so an alert raised
    // from then on is recorded by it. If loading fails, the assertion keeps the test body from
    // running.
    void SetUp() override {
        presenter = std::make_shared<tk::ScriptedPresenter>();
        scoped = std::make_unique<tk::ScopedPresenter>(presenter);
        ASSERT_TRUE(mgr.loadPlugIns());
    }
    // Declared first and so destroyed last, after the scoped presenter has been taken down.
    // GoogleTest makes a fixture object for each test, so no test sees another's control values.
    ppde::PanePlugInMgr mgr{hostBundle()};
    std::shared_ptr<tk::ScriptedPresenter> presenter;
    std::unique_ptr<tk::ScopedPresenter> scoped;
};

TEST_F(PanePlugInMgrPanes, PaneViewsAreBoundByToolTipAndRegistered) {
    QWidget* view = mgr.panelViewOfBundleName("TestPane+Basic");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(mgr.panelNameOfBundleName("TestPane+Basic"), "Test pane");

    std::vector<std::string> bound;
    for (const auto& [name, control] : mgr.paneControllerOfBundleName("TestPane+Basic")->getListPPSPUI()) {
        bound.push_back(name);
        // The tool tip carries the option keyword until the control is bound, and binding must
        // clear it so that the user never sees it.
        EXPECT_TRUE(control->toolTip().isEmpty()) << name;
    }
    EXPECT_THAT(bound, ElementsAre("Duplex", "Staple", "StapleCount"));  // the tab page's views included

    const auto views = mgr.getPPSPUIControls(view);
    // Five controls are found but only three were bound. The other two are the one without a tool
    // tip and the one whose tool tip is still "(null)".
    ASSERT_EQ(views.size(), 5u);
    EXPECT_TRUE(views[1]->mainKeyword().empty());  // no tool tip: not bound
    EXPECT_EQ(views[2]->toolTip(), "(null)");
    EXPECT_EQ(mgr.getStringValueFromKey("Duplex"), "None");
    EXPECT_EQ(mgr.getStringValueFromKey("StapleCount"), "1");
    // An unknown keyword gives no value at all, which differs from an empty string.
    EXPECT_EQ(mgr.getStringValueFromKey("Unknown"), std::nullopt);

    // The same option in a second pane: both controls take a value.
    mgr.panelViewOfBundleName("TestPane+Extra");
    // Asking for the second pane's view is what registers its control, so the count rises to two
    // only now.
    EXPECT_EQ(mgr.ppspMgr().controlsOf("Duplex").size(), 2u);
    // The value comes first and the keyword second; both are strings, so the compiler would not
    // notice a swap.
    mgr.setStringValue("DuplexNoTumble", "Duplex");
    for (auto* c : mgr.ppspMgr().controlsOf("Duplex")) EXPECT_EQ(c->getStringValue(), "DuplexNoTumble");

    ppde::PPSPUIList out;
    Dictionary none;
    // The dictionary, the output list and the bundle are each required: leaving out any one of
    // them is refused with false.
    EXPECT_FALSE(mgr.setupPPSPUIControls(views, nullptr, &out, mgr.plugInBundle()));
    EXPECT_FALSE(mgr.setupPPSPUIControls(views, &none, nullptr, mgr.plugInBundle()));
    EXPECT_FALSE(mgr.setupPPSPUIControls(views, &none, &out, nullptr));
}

TEST_F(PanePlugInMgrPanes, ShowingAllPanesInitialisesTheDeviceData) {
    int shown = 0;
    // Both roles post under the same name, taken from the plug-in and not from the role, so one
    // observer counts them both.
    foundation::Subscription counting =
        ppde::NotifyUnit::addObserver([&](const foundation::Notification&) { ++shown; }, "TestPane_willShow");
    EXPECT_FALSE(mgr.isInitializedNetworkData());
    mgr.willShowAllBundle();
    // The observer writes to a local counter by reference, so it is cancelled as soon as the
    // showing is over.
    counting.cancel();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(mgr.isInitializedNetworkData());
}

TEST_F(PanePlugInMgrPanes, RestoringBuildsEveryPaneAndDefaultsAreTakenOnce) {
    // Null settings are accepted: the panes are built and keep their default values.
    EXPECT_TRUE(mgr.restorePrintOptionValues(nullptr));
    EXPECT_EQ(mgr.ppspMgr().controlsOf("Duplex").size(), 2u);  // every pane's view exists now
    const Dictionary defaults = mgr.defaultSettings();
    EXPECT_EQ(defaults.stringFor("Duplex"), "None");

    const Dictionary settings = parseDescription(R"({"Duplex": "DuplexNoTumble"})");
    EXPECT_TRUE(mgr.restorePrintOptionValues(&settings));
    EXPECT_EQ(mgr.getStringValueFromKey("Duplex"), "DuplexNoTumble");
    // Had the defaults been taken again after the second restore, they would now hold
    // "DuplexNoTumble" instead of "None".
    EXPECT_EQ(mgr.defaultSettings(), defaults);
    // This call and the next differ only in the last argument: with true there is no result, with
    // false the current values are returned.
    EXPECT_EQ(mgr.gatherPrintOptionValues(nullptr, "", false, false, true), std::nullopt);
    auto gathered = mgr.gatherPrintOptionValues(nullptr, "", false, false, false);
    ASSERT_TRUE(gathered);
    EXPECT_EQ(gathered->stringFor("Duplex"), "DuplexNoTumble");
}

TEST(PanePlugInMgrPpd, MembershipAndSummaryFollowThePpd) {
    ppde::PanePlugInMgr mgr(hostBundle());
    ASSERT_NE(mgr.ppdInformation(), nullptr);
    EXPECT_TRUE(mgr.isExistsInPpd("Duplex", std::string("DuplexNoTumble")));
    // Without an option the question is only whether the PPD has the keyword.
    EXPECT_TRUE(mgr.isExistsInPpd("Duplex", std::nullopt));
    EXPECT_FALSE(mgr.isExistsInPpd("Duplex", std::string("Booklet")));
    // The test pane has a Staple control, but that does not make the keyword part of the PPD.
    EXPECT_FALSE(mgr.isExistsInPpd("Staple", std::nullopt));
    EXPECT_FALSE(mgr.isExistsInPpd("", std::string("None")));

    const Dictionary summary = mgr.summaryInfoFromPrintOption(
        parseDescription(R"({"Duplex": "DuplexNoTumble", "Staple": "True", "PageSize": "", "ColorModel": "Gray"})"));
    // Four options go in and one entry comes out, with readable titles in place of both keyword
    // and option. Staple is not in the PPD and PageSize has an empty value, so neither is listed.
    EXPECT_EQ(summary, Dictionary({{"Two-Sided Printing", Value("Long Edge")}}));
}

// The options are JSON text, and an empty alert list means that the settings are consistent.
struct ConsistencyCase {
    const char* options;
    std::vector<std::string> alerts;
};

TEST(PrintOptionConsistency, RulesAddTheirAlertKeysInOrder) {
    // Many cases pair a setting that lacks its partner with one where the rule is met or does not
    // apply. In the toner range case the front text "1-3,x" is present but malformed and gives the
    // _Incorrect key, while the back has no text and gives the plain key. With "SpBack" the front
    // settings are not looked at.
    const std::vector<ConsistencyCase> cases = {
        {R"({"SecPrint": "True", "SecPrintPassword": ""})", {"Alert_SecPrintPassword"}},
        {R"({"SecPrint": "True", "SecPrintPassword": "x"})", {}},
        {R"({"MailNotifyJobEnd": true})", {"Alert_MailAddress"}},
        {R"({"AuthJob": "True", "AuthJobUserIdType": "ID"})", {"Alert_AuthJobUserId"}},
        {R"({"AuthJob": "True", "AuthJobUserIdType": "Name"})", {}},
        {R"({"RecordDiv": "Off", "RecordSpec": "True"})", {}},
        {R"({"RecordDiv": "Page", "RecordSpec": "True"})", {"Alert_RecordSpecNumber"}},
        {R"({"ImpositionMode_ImpositionCustomMode": "Template"})", {"Alert_ImpositionTemplate"}},
        {R"({"RenderingProfile": "True", "RenderingProfileType": "PrinterStandard"})", {}},
        {R"({"RenderingProfile": "True", "RenderingProfileType": "Custom"})", {"Alert_RenderingProfileName"}},
        {R"({"RenderingProfileType": "Custom"})", {}},
        {R"({"CmykColorCorrection": "True", "CmykColorCorrectionProfileType": "Profile"})",
         {"Alert_CmykImageProfileName"}},
        {R"({"WaterMark": "True", "SecPrint": "True", "TrappingProcessMode": "Template"})",
         {"Alert_SecPrintPassword", "Alert_WaterMarkName", "Alert_TrappingProcessFile"}},
        {R"({"UseSpToner": "True", "SpTonerUseMode": "All", "SpTonerPageRangeModeFront": "Appoint",
             "SpTonerPageRangeFront": "1-3,x", "SpTonerPageRangeModeBack": "Appoint"})",
         {"Alert_SpTonerPageRangeFront_Incorrect", "Alert_SpTonerPageRangeBack"}},
        {R"({"UseSpToner": "True", "SpTonerUseMode": "SpBack", "SpTonerPageRangeModeFront": "Appoint"})", {}},
        {R"({"UseSpToner": "False", "SpTonerUseMode": "All", "SpTonerPageRangeModeFront": "Appoint"})", {}},
        {R"({"UseSpToner": "True", "SpTonerUseMode": "SpFront", "SpTonerPlateReplaceSpotFront": "Specified",
             "SpTonerOverlayFront": "True", "SpTonerOverlayModeFront": "SpecifiedObject",
             "SpTonerOverlayObjectFrontPhoto": "False", "SpTonerOverlayObjectFrontText": "False",
             "SpTonerOverlayObjectFrontDrawing": "False"})",
         {"Alert_PlateReplaceSpotFront", "Alert_SpecifiedObjectFront"}},
        {R"({"UseSpToner": "True", "SpTonerUseMode": "SpFront",
             "SpTonerOverlayFront": "True", "SpTonerOverlayModeFront": "SpecifiedObject",
             "SpTonerOverlayObjectFrontPhoto": "True", "SpTonerOverlayObjectFrontText": "False",
             "SpTonerOverlayObjectFrontDrawing": "False"})",
         {}},
    };
    // The page count of 0 switches off the limit on page ranges. The keys are compared in order,
    // and the options are printed on a mismatch to show which case failed.
    for (const auto& c : cases)
        EXPECT_THAT(ppde::PrintOptionConsistency::alertKeys(parseDescription(c.options), 0), ElementsAreArray(c.alerts))
            << c.options;
}

TEST(PrintOptionConsistency, PageRangesAreListsOfPagesAndRanges) {
    using C = ppde::PrintOptionConsistency;
    // Neither the items nor the ends of a range need to ascend, so "3-1" passes. With a count of 0
    // page 10 is fine too.
    for (const char* fine : {"1", "1-3,5", "3-1", "10,2-4,7"}) EXPECT_EQ(C::checkPageRange(fine, 0), C::PageRangeFine) << fine;
    // Empty items, open ranges, spaces, a second hyphen and other separators are refused, as is
    // the empty text.
    for (const char* bad : {"", "1,", ",1", "a", "1-", "-2", " 1", "1-2-3", "1;2"})
        EXPECT_EQ(C::checkPageRange(bad, 0), C::PageRangeIncorrect) << bad;
    // With five pages, 7 lies past the end, while the next check shows that page 5 itself is still
    // allowed.
    EXPECT_EQ(C::checkPageRange("2-7", 5), C::PageRangeBeyondDocument);
    EXPECT_EQ(C::checkPageRange("2-5", 5), C::PageRangeFine);
    // Twenty nines exceed the largest 64-bit integer, about 1.8e19, and must still count as beyond
    // the document instead of wrapping round or throwing.
    EXPECT_EQ(C::checkPageRange("99999999999999999999", 5), C::PageRangeBeyondDocument);
}

TEST(PrintOptionConsistency, ManagerShowsTheMissingOptionsInOneAlert) {
    auto presenter = std::make_shared<tk::ScriptedPresenter>();
    tk::ScopedPresenter scoped(presenter);
    ppde::PanePlugInMgr mgr(hostBundle());
    FakePanel panel;
    // The range check at the end of this test depends on this count.
    panel.pages = 3;
    mgr.setPDEObject(&panel);

    EXPECT_TRUE(mgr.isPrintOptionConsistencyCheck(parseDescription(R"({"SecPrint": "False"})")));
    EXPECT_THAT(presenter->alerts(), IsEmpty());
    EXPECT_FALSE(mgr.isPrintOptionConsistencyCheck(parseDescription(R"({"SecPrint": "True", "SecPrintPassword": ""})")));
    const auto alerts = presenter->alerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The message for the missing option and the closing request share one alert, parted by a
    // carriage return.
    EXPECT_EQ(alerts[0].messageText, "Enter the password.\rFill in the settings above.");
    EXPECT_THAT(alerts[0].buttons, ElementsAre("OK"));

    // The range ends at 4 and the panel reports 3 pages, hence the _MaxPage key. The front has no
    // range mode set, so it adds nothing.
    EXPECT_THAT(mgr.consistencyAlertKeys(parseDescription(R"({"UseSpToner": "True", "SpTonerUseMode": "All",
        "SpTonerPageRangeModeBack": "Appoint", "SpTonerPageRangeBack": "2-4"})")),
                ElementsAre("Alert_SpTonerPageRangeBack_MaxPage"));
}

TEST(PanePlugInMgrPpd, CurrentProfileIsReadAsKeyValuePairs) {
    ppdetest::TempDir dir;
    ppde::PanePlugInMgr mgr(hostBundle());
    EXPECT_EQ(mgr.dictionaryOfCurrentProfile(), std::nullopt);
    // The helper writes the file and returns its path, which goes straight to the manager.
    mgr.setCurrentProfilePath(dir.write("p.cps", "Gamma=2.2\nName=Coated\n"));
    auto profile = mgr.dictionaryOfCurrentProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->stringFor("Name"), "Coated");
    // A path that cannot be read gives no dictionary; the pairs of the profile read before must
    // not linger.
    mgr.setCurrentProfilePath(dir.path() + "/missing.cps");
    EXPECT_EQ(mgr.dictionaryOfCurrentProfile(), std::nullopt);
}

TEST(PanePlugInMgrServerData, GettersReadThroughThePanelByCommandName) {
    ppde::PanePlugInMgr mgr(hostBundle());
    // Without a panel the getter returns nothing and does not fail.
    EXPECT_EQ(mgr.getCalibFileList(), std::nullopt);  // no panel yet

    FakePanel panel;
    mgr.setPDEObject(&panel);
    auto calib = mgr.getCalibFileList();
    ASSERT_TRUE(calib);
    EXPECT_EQ(calib->arrayOr().size(), 1u);
    // The same getter reached by its name as text. It asks the panel again, which is why
    // "CalibFile" stands twice in the list below.
    EXPECT_EQ(mgr.performListOperation("getCalibFileList"), calib);
    EXPECT_EQ(mgr.performListOperation("getNothing"), std::nullopt);
    // An index of 2 has no command: nothing is returned, and the list below shows that nothing was
    // sent.
    EXPECT_EQ(mgr.getOutputProfileFileList(2), std::nullopt);
    // From here on the answers are dropped, as the panel has no data for these commands; only the
    // names sent are checked. Index 1 gives the ICC command here, and index 0 the MEASUREMENT one
    // on the next line.
    mgr.getOutputProfileFileList(1);
    mgr.getCMYKInputProfileFileList(0);
    mgr.getSpecialTonerFileListWithResourceSet();
    mgr.getJobResourceSetListNew();
    EXPECT_THAT(panel.commands, ElementsAre("CalibFile", "CalibFile", "OutputProfileFile-ICC",
                                            "CMYKInputProfileFile-MEASUREMENT", "JobResource-SPECIAL_TONER",
                                            "JobResourceSetLinkage"));
    // Cleared so that the comparison sees only what getAllList sends.
    panel.commands.clear();
    mgr.getAllList();
    EXPECT_EQ(panel.commands, ppde::ServerDataLists::allListCommands());
    // The expected list comes from the code under test, so its two ends are also pinned to fixed
    // names.
    EXPECT_EQ(panel.commands.front(), "CalibFile");
    EXPECT_EQ(panel.commands.back(), "StackerInfoList");
}

TEST(PanePlugInMgrMainPane, OwnControlsReadAndWriteTheirOptionKeywords) {
    QWidget root;
    auto* popup = new QComboBox(&root);
    for (const char* k : {"A4", "A3"}) {
        int i = tk::addItemWithTitle(popup, k);
        // The keyword is kept in the item's represented object, under "optionKeyword", which is
        // where it must be for a value to find its item.
        tk::setItemRepresentedObject(popup, i, Value(Dictionary{{"optionKeyword", Value(k)}}));
    }
    ppde::PanePlugInMgr::_setValueToControl(popup, Value("A3"));
    EXPECT_EQ(tk::indexOfSelectedItem(popup), 1);
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(popup), Value("A3"));

    // Slider positions count from the end of the list.
    auto* slider = new tk::Slider(&root);
    // Three keywords take the positions 0 to 2, so the maximum has to be the count less one.
    slider->setMaxValue(2);
    tk::setRepresentedObject(slider, Value(Dictionary{{"optionKeywords",
                                                       Value(foundation::Array{Value("Low"), Value("Mid"), Value("High")})}}));
    ppde::PanePlugInMgr::_setValueToControl(slider, Value("Low"));
    // "Low" has index 0, and 2 - 0 puts the slider at 2; "High" would be at 0. Reading turns this
    // round again and gets index 0.
    EXPECT_EQ(slider->intValue(), 2);
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(slider), Value("Low"));
    ppde::PanePlugInMgr::_setValueToControl(slider, Value("Unknown"));
    // A keyword that is not in the list leaves the slider where it was.
    EXPECT_EQ(slider->intValue(), 2);

    auto* listed = new QCheckBox(&root);
    // For a check box the first keyword stands for unchecked and the second for checked.
    tk::setRepresentedObject(listed, Value(Dictionary{{"optionKeywords", Value(foundation::Array{Value("Off"), Value("On")})}}));
    ppde::PanePlugInMgr::_setValueToControl(listed, Value("On"));
    EXPECT_TRUE(listed->isChecked());
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(listed), Value("On"));
    // An empty value unchecks the box.
    ppde::PanePlugInMgr::_setValueToControl(listed, Value());
    EXPECT_FALSE(listed->isChecked());

    auto* plain = new QCheckBox(&root);
    ppde::PanePlugInMgr::_setValueToControl(plain, Value("True"));
    // Without a keyword list the box accepts the text "True" but gives back a boolean, not text.
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(plain), Value(true));

    auto* field = new QLineEdit(&root);
    ppde::PanePlugInMgr::_setValueToControl(field, Value("Job 1"));
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(field), Value("Job 1"));

    // A secret leaves a hidden field only scrambled.
    auto* secret = new QLineEdit(&root);
    // The echo mode is what marks the field as secret, so it must be set before the value goes in.
    secret->setEchoMode(QLineEdit::Password);
    ppde::PanePlugInMgr::_setValueToControl(secret, Value(ppde::encryptString(ppde::scrambleKey(), "s3cret")));
    // The value arrives scrambled and is unscrambled for the field, so the user edits the real
    // text.
    EXPECT_EQ(secret->text(), "s3cret");
    const Value scrambled = ppde::PanePlugInMgr::_getValueFromControl(secret);
    EXPECT_NE(scrambled, Value("s3cret"));
    // Unscrambling with the same key must give back the text that was put in.
    EXPECT_EQ(ppde::decryptString(ppde::scrambleKey(), scrambled.stringOr()), "s3cret");

    auto* matrix = new tk::RadioMatrix(2, 1, "cell", &root);
    // Here the represented object is the keyword itself, not a dictionary as for the popup, the
    // slider and the check box above.
    tk::setRepresentedObject(matrix->cellAt(0), Value("Portrait"));
    tk::setRepresentedObject(matrix->cellAt(1), Value("Landscape"));
    ppde::PanePlugInMgr::_setValueToControl(matrix, Value("Landscape"));
    EXPECT_EQ(matrix->selectedRow(), 1);
    EXPECT_EQ(ppde::PanePlugInMgr::_getValueFromControl(matrix), Value("Landscape"));
}

}  // namespace
