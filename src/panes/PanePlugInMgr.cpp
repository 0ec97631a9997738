/*
 * Connects the pane plug-ins with the option value store and the sources they draw on.
 * Construction reads the configuration and loads the encoder; loadPlugIns then fills a table of
 * controllers, each initialised with this manager as its callback. Option views come in through
 * setupPPSPUIControls, which binds them to their dictionaries, and buildPaneUi, which adds them to
 * the store and then announces their keywords. Values afterwards pass through the store, while
 * server data passes through the PDE object, which may be absent. The panes tree, the PPD and the
 * default settings are made on first use and kept, so the moment of the first call counts.
 */
#include "panes/PanePlugInMgr.h"

#include <algorithm>
#include <filesystem>

#include <QWidget>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "foundation/LocalizedString.h"
#include "foundation/PropertyList.h"
#include "foundation/SharedPropertyList.h"
#include "favorites/AppPreference.h"
#include "options/EncDec.h"
#include "options/PpdFileExt.h"
#include "panes/MainPaneControlValue.h"
#include "panes/PlugInFolder.h"
#include "panes/PrintOptionConsistency.h"
#include "panes/controls/NotifyUnit.h"
#include "serverdata/ServerDataLists.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Presenter.h"
#include "toolkit/PostedEvents.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace fs = std::filesystem;
using foundation::Dictionary;
using foundation::Value;

namespace {

// Option values are texts; booleans of a dictionary read as "True" / "False".
std::string optionText(const Value& v) {
    if (v.isBool()) return v.boolRaw() ? "True" : "False";
    if (v.isString()) return *v.string();
    return v.description();
}

}  // namespace

namespace {

// Handed out by reference so that sharedInstance, setCurrent and the destructor all write the same
// slot. The slot does not own the manager it points to.
PanePlugInMgr*& currentManager() {
    static PanePlugInMgr* manager = nullptr;
    return manager;
}

// Managers that loaded the encoder, and the folder the library came from.
// The library is the process's. It stays loaded when the last of them goes:
// a print dialog makes a new panel, and so a new manager, each time it
// opens, and mapping and linking the library again would be paid at every
// open. A manager of another bundle, coming when none is left, closes the
// kept library and loads its own bundle's.
int g_encoderUsers = 0;

std::string& keptEncoderFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

// The slot is filled only after the constructor has returned. Nothing the constructor calls may
// therefore ask for sharedInstance, or it would find the slot still null and start building
// another manager.
PanePlugInMgr& PanePlugInMgr::sharedInstance() {
    auto& current = currentManager();
    if (!current) {
        auto bundle = BundleForLocalizedString();
        if (!bundle) bundle = foundation::Bundle::mainBundle();
        // Third choice after the registered bundle and the main bundle, so the manager is built on
        // a bundle object in every case.
        if (!bundle) bundle = std::make_shared<foundation::Bundle>("");
        current = new PanePlugInMgr(bundle);  // no panel owns it: it lives as long as the process
    }
    return *current;
}

// Replaces the pointer only: the former manager is neither deleted nor told.
void PanePlugInMgr::setCurrent(PanePlugInMgr* manager) { currentManager() = manager; }

// A null bundle is replaced by an object here, which is why the other methods dereference
// _plugInBundle without a check.
PanePlugInMgr::PanePlugInMgr(std::shared_ptr<foundation::Bundle> plugInBundle)
    : _plugInBundle(plugInBundle ? std::move(plugInBundle) : std::make_shared<foundation::Bundle>("")) {
    // The query reads the flag when the store asks, not now, so the change made at the end of
    // willShowAllBundle is seen. Capturing this is sound because the store is a member and goes
    // with the manager.
    _ppspMgr.setDeviceDataInitializedQuery([this] { return _initializedNetworkData; });
    _readConfiguration();
    if (!_plugInBundle->path().empty()) _ppspMgr.setPdeResourcePath(_plugInBundle->resourcesPath());
    _loadEncoder();
}

// Clears the slot only while it still names this manager; if a newer panel has made its own
// manager current, the older one's end must not undo that. Afterwards the members go in reverse
// order of declaration, so the plug-in table with its controllers is destroyed while the store and
// the tool tips still exist.
PanePlugInMgr::~PanePlugInMgr() {
    if (currentManager() == this) currentManager() = nullptr;
    if (_loadedEncDec) --g_encoderUsers;
}

// Example: a manager of folder A loads, giving one user and A as the kept folder. When it goes,
// the count is 0 and A stays kept. Another manager of A then finds the folders equal and unloads
// nothing, while one of folder B unloads first and records B. As long as a user of A lives, a
// manager of B leaves the kept folder as it is.
void PanePlugInMgr::_loadEncoder() {
    const std::string folder = _plugInBundle->resourcesPath();
    std::string& kept = keptEncoderFolder();
    if (g_encoderUsers == 0 && !kept.empty() && kept != folder) {
        unloadEncDec();
        kept.clear();
    }
    const int status = loadEncDec(folder);
    if (status != 0) foundation::log("###loadEncDec: error " + std::to_string(status));
    // Remembered per manager, so that the destructor gives back a count only if this manager added
    // one.
    _loadedEncDec = status == 0;
    if (!_loadedEncDec) return;
    // The increment sits in the first operand, so it happens at every successful load, whatever
    // the second operand says. The comparison sees the count from before: only the first user can
    // record the folder.
    if (g_encoderUsers++ == 0 && kept.empty()) kept = folder;
}

void PanePlugInMgr::_readConfiguration() {
    const foundation::Bundle& b = *_plugInBundle;
    _uiPOD = b.infoString("NWPOD");
    if (!_uiPOD.empty()) {
        const std::string path = b.resourcesPath() + "/" + _uiPOD + ".plist";
        // With an error code, exists reports a path it cannot examine as false instead of
        // throwing. _uiFilePath then stays empty, which is what isPOD tests.
        std::error_code ec;
        if (fs::exists(path, ec)) _uiFilePath = path;
    }
    if (_uiFilePath.empty()) foundation::log("###Error:UISetting Plist file not found!");
    _uiTabTreeView = b.infoValue("NWTabTreeView").boolValue();
    _isHiddenNumCopies = b.infoValue("isHiddenNumCopies").boolValue();
    _isHiddenDuplex = b.infoValue("isHiddenDuplex").boolValue();
    _isHiddenCollate = b.infoValue("isHiddenCollate").boolValue();
}

const Dictionary& PanePlugInMgr::panesTreeDictionary() {
    if (!_panesTreeTried) {
        // Set before the attempt, so a tree that cannot be read is looked for and logged once, not
        // at every call.
        _panesTreeTried = true;
        std::string path;
        if (auto name = AppPreference(_plugInBundle).panesTreeFileNameWithAppName()) path = _plugInBundle->pathForResource(*name, "plist");
        if (!path.empty())
            // Every panel's manager reads the same tree: the process keeps one parsed copy.
            if (auto tree = foundation::SharedPropertyList::readFile(path); tree && (*tree)->isDictionary())
                _panesTreeDictionary = *(*tree)->dictionary();
        if (!_panesTreeDictionary) foundation::log("###Error: panesTreeDictionary does not loaded.");
    }
    // Gives the method something lasting to refer to when there is no tree; a local dictionary
    // would be gone on return.
    static const Dictionary empty;
    return _panesTreeDictionary ? *_panesTreeDictionary : empty;
}

// ------------------------------------------------------------ pane plug-ins

namespace {

// Splits at the first plus: "Page+Cover" gives plug-in "Page" the role "Cover", and "A+B+C" gives
// "A" the role "B+C". A name without a plus adds nothing. Repeated roles are dropped and the
// others keep the order in which they were first met, which is the order loadPlugIns loads them
// in.
void addRole(std::map<std::string, std::vector<std::string>>& roles, const std::string& bundleName) {
    const auto plus = bundleName.find('+');
    if (plus == std::string::npos) return;
    auto& list = roles[bundleName.substr(0, plus)];
    const std::string role = bundleName.substr(plus + 1);
    if (std::find(list.begin(), list.end(), role) == list.end()) list.push_back(role);
}

// Walks depth first: the node itself, then the dictionaries under its dependency, then its items.
// The "mainKeyword" entry of a dependency is not followed, even if it is a dictionary.
void collectRoles(const Dictionary& node, std::map<std::string, std::vector<std::string>>& roles) {
    addRole(roles, node.stringFor("bundleName"));
    for (const auto& [key, dependent] : node["dependency"].dictionaryOr())
        if (key != "mainKeyword" && dependent.isDictionary()) collectRoles(*dependent.dictionary(), roles);
    for (const auto& child : node["items"].arrayOr())
        if (child.isDictionary()) collectRoles(*child.dictionary(), roles);
}

}  // namespace

std::map<std::string, std::vector<std::string>> PanePlugInMgr::rolesOfPanesTree(const Dictionary& tree) {
    std::map<std::string, std::vector<std::string>> roles;
    collectRoles(tree, roles);
    return roles;
}

// If the tree gives the bundle "Page" the roles "Cover" and "Insert", the table gets "Page+Cover"
// and "Page+Insert", each with its own controller, and no plain "Page". Later lookups must use
// these full names. A bundle the tree gives no role is loaded once under its plain name.
bool PanePlugInMgr::loadPlugIns() {
    const auto roles = rolesOfPanesTree(panesTreeDictionary());
    const std::vector<fs::path> bundles = PlugInFolder::bundlesBelow(_plugInBundle->plugInsPath());
    for (const auto& path : bundles) {
        const std::string name = path.stem().string();
        auto found = roles.find(name);
        if (found == roles.end()) {
            _loadPlugIn(path.string(), name, std::nullopt);
        } else {
            for (const auto& role : found->second) _loadPlugIn(path.string(), name, role);
        }
    }
    // Looks at the whole table, so a repeated call that adds nothing is still true if an earlier
    // one loaded a pane.
    return !_plugInTable.empty();
}

void PanePlugInMgr::_loadPlugIn(const std::string& path, const std::string& name,
                                const std::optional<std::string>& role) {
    const std::string tableName = role ? name + "+" + *role : name;
    if (_plugInNamed(tableName)) return;
    // This reference holds only until _records grows again; nothing called below may add another
    // record before this method is done with it.
    PlugInRecord& record = _records.emplace_back(tableName, path);
    auto bundle = std::make_shared<foundation::Bundle>(path);
    const foundation::PrincipalFactory factory = record.load(*bundle, kPanePlugInContract);
    if (!factory) return;
    // Owned from the start, so both refusals below destroy the object on return. The controller is
    // a second view of the same object, not a separate one.
    std::unique_ptr<foundation::PrincipalObject> object(factory());
    auto* controller = dynamic_cast<PanePlugInInterface*>(object.get());
    if (!controller) return record.fail(path + ": the principal class is not a pane plug-in");
    // The pane is not in the table yet at this point, so a lookup of its own name from within
    // initializePanel finds nothing.
    if (!controller->initializePanel(bundle, this)) return record.fail(path + ": the pane refused to initialise");
    record.initialised();
    // Moving the owner leaves the object where it is, so the controller pointer stays valid here
    // and when the table grows.
    _plugInTable.push_back(PlugIn{tableName, controller, bundle, std::move(object)});
}

std::vector<std::string> PanePlugInMgr::skippedPlugIns() const {
    std::vector<std::string> skipped;
    for (const auto& r : _records)
        if (r.failed()) skipped.push_back(r.reason());
    return skipped;
}

// Compares the full table name, role included. The pointer is into the vector and must not be kept
// across another load, whereas the controller it names may be.
const PanePlugInMgr::PlugIn* PanePlugInMgr::_plugInNamed(const std::string& name) const {
    for (const auto& p : _plugInTable)
        if (p.name == name) return &p;
    return nullptr;
}

PanePlugInInterface* PanePlugInMgr::paneControllerOfBundleName(const std::string& name) const {
    const PlugIn* p = _plugInNamed(name);
    return p ? p->paneConroller : nullptr;
}

std::string PanePlugInMgr::panelNameOfBundleName(const std::string& name) {
    PanePlugInInterface* c = paneControllerOfBundleName(name);
    return c ? c->panelName() : std::string();
}

QWidget* PanePlugInMgr::panelViewOfBundleName(const std::string& name) {
    PanePlugInInterface* c = paneControllerOfBundleName(name);
    return c ? c->panelView() : nullptr;
}

// The flag is raised after the loop, so on the first showing the store's query still answers false
// while the panes run their willShow.
void PanePlugInMgr::willShowAllBundle() {
    for (auto& p : _plugInTable) p.paneConroller->willShow();
    _initializedNetworkData = true;
}

// -------------------------------------------------------------- option views

static void collectOptionViews(QWidget* view, std::vector<PPSPUI*>& found) {
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Layouts and other plain objects are children too and are passed over. Nothing is lost,
        // since Qt makes the widgets of a layout children of the widget that carries it.
        if (!widget) continue;
        // An option view's own children are its parts and child controls, which it registers itself.
        if (auto* ui = qobject_cast<PPSPUI*>(widget)) {
            found.push_back(ui);
            continue;
        }
        collectOptionViews(widget, found);
    }
}

std::vector<PPSPUI*> PanePlugInMgr::getPPSPUIControls(QWidget* view) {
    std::vector<PPSPUI*> found;
    if (!view) return found;
    // The walk below looks at children only, so a view that is itself an option view has to be
    // caught here. It is returned alone, without its child controls.
    if (auto* ui = qobject_cast<PPSPUI*>(view)) {
        found.push_back(ui);
        return found;
    }
    collectOptionViews(view, found);  // tab widgets keep their pages as children too
    return found;
}

// If the dictionary, the output list or the bundle is missing, it returns false before any control
// is touched.
bool PanePlugInMgr::setupPPSPUIControls(const std::vector<PPSPUI*>& controls, const Dictionary* controlDictionary,
                                        PPSPUIList* outputDictionary, std::shared_ptr<foundation::Bundle> bundle) {
    if (!controlDictionary || !outputDictionary || !bundle) return false;
    for (PPSPUI* control : controls) {
        if (!control) continue;
        // Until this pass the tool tip carries the key of the control's entry in the dictionary.
        // It is cleared below once used, so the key does not show to the user and a second pass
        // over the same control skips it. This has to come before buildPaneUi hands the control to
        // _toolTips.
        const std::string name = control->toolTip().toStdString();
        if (name.empty() || name == "(null)") continue;
        control->setControlDictionary((*controlDictionary)[name].dictionaryOr(), bundle);
        control->updateControl();
        control->setToolTip(QString());
        outputDictionary->set(name, control);
    }
    // Done once after the loop, so that layout requests posted while the controls were being set
    // up are dealt with before the caller goes on.
    toolkit::deliverPostedLayoutRequests();
    return true;
}

// Announces a control before its children. A control without a keyword is silent itself, but its
// children are still announced.
void PanePlugInMgr::_announce(PPSPUI* control) {
    // Posted as the store's own, so only this panel's store validates it.
    if (!control->mainKeyword().empty()) NotifyUnit::postNotificationName(control->mainKeyword(), &_ppspMgr);
    for (PPSPUI* child : control->childControls())
        if (child) _announce(child);
}

// The control must be in the store first: the announcement is meant for the store, and
// _addToDefaults reads the option's value from it. While no defaults have been taken nothing is
// added, as defaultSettings will collect the option with all the others.
void PanePlugInMgr::setPpspUiToPpspMgr(PPSPUI* control) {
    if (!control) return;
    _ppspMgr.addControl(control);
    _announce(control);
    if (_defaultDictionary) _addToDefaults(control);
}

void PanePlugInMgr::_addToDefaults(PPSPUI* control) {
    const std::string keyword = control->mainKeyword();
    if (keyword.empty()) return;  // the store did not register it either
    // An option already among the defaults keeps its value. If its default is "1", the user picks
    // "2" and its control is registered again, the default remains "1".
    if (!_defaultDictionary->contains(keyword))
        if (auto value = _ppspMgr.valueOf(keyword)) _defaultDictionary->set(keyword, std::move(*value));
    for (PPSPUI* child : control->childControls()) _addToDefaults(child);
}

void PanePlugInMgr::_addProfileItem(const std::string& name, PPSPUI* control, int lastNo, const std::string& option,
                                    const std::shared_ptr<foundation::Bundle>& bundle) {
    if (!control) return;
    // Profiles of an option are numbered from 1; each item selects its number.
    std::vector<PopupItem> items;
    // A lastNo of 3 gives the items 1, 2 and 3, each with the same text in both fields. With 0 or
    // less the list stays empty and the control keeps the items it has.
    for (int n = 1; n <= lastNo; ++n) items.push_back(PopupItem{std::to_string(n), std::to_string(n)});
    if (!items.empty()) control->setPopupButtonArray(items);
}

void PanePlugInMgr::buildPaneUi(PanePlugInInterface* controller, std::shared_ptr<foundation::Bundle> bundle) {
    if (!controller) return;
    // Comes first, so that the numbered choices are in place before the controls join the store.
    if (controller->respondsToProfileUiInformations())
        for (const auto& [name, info] : controller->profileUiInformations())
            _addProfileItem(name, info.control, info.lastNo, info.option, bundle);
    const PPSPUIList& controls = controller->getListPPSPUI();
    // Registration, tool tips and announcements are separate passes on purpose: every control of
    // the pane is in the store before the first keyword is announced, so validating one option can
    // already find the others.
    for (const auto& [name, control] : controls)
        if (control) _ppspMgr.addControl(control);
    for (const auto& [name, control] : controls)
        if (control) _toolTips.watch(control);
    for (const auto& [name, control] : controls)
        if (control) _announce(control);
}

// ------------------------------------------------------------------- values

std::optional<std::string> PanePlugInMgr::getStringValueFromKey(const std::string& key) {
    return _ppspMgr.getStringValue(key);
}

// The callback takes value then key, the store key then value. Both are strings, so the compiler
// would not notice a swap; setStringValueWithRestoreConfliction turns them round in the same way.
void PanePlugInMgr::setStringValue(const std::string& value, const std::string& key) {
    _ppspMgr.setStringValue(key, value);
}

int PanePlugInMgr::validateBeforeChange(const std::string& key, const std::string& valueIf,
                                        const std::optional<std::string>& name) {
    return _ppspMgr.validateBeforeChange(key, valueIf, name);
}

std::optional<std::vector<std::string>> PanePlugInMgr::setStringValueWithRestoreConfliction(const std::string& value,
                                                                                           const std::string& key) {
    return _ppspMgr.setStringValueWithRestoreConfliction(key, value);
}

void PanePlugInMgr::updateOldValue(const std::string& key) { _ppspMgr.updateOldValue(key); }

Dictionary PanePlugInMgr::defaultSettings() {
    if (!_defaultDictionary) {
        // A pane's options join the store when its view is built; defaults
        // taken before would lack them, and restoring would then never read
        // those options back from the saved settings.
        for (auto& p : _plugInTable) p.paneConroller->panelView();
        // During the loop above the optional was still empty, so controls registered by the panes
        // added nothing themselves and are picked up here. Values changed before the first call
        // become part of the defaults, so take them before restoring saved settings.
        _defaultDictionary = _ppspMgr.getAllValueDictionary();
    }
    return *_defaultDictionary;
}

std::optional<Dictionary> PanePlugInMgr::gatherPrintOptionValues(const Dictionary* printOption,
                                                                 const std::string& fileType, bool useServerSetting,
                                                                 bool sameSettingForNext, bool unifiedFileType) {
    if (unifiedFileType) return std::nullopt;
    return _ppspMgr.getAllValueDictionary();
}

bool PanePlugInMgr::restorePrintOptionValues(const Dictionary* settings) {
    // Applied before the loop so that the panes refresh from the new values. With null settings
    // the store is left alone, but the panes are still refreshed.
    if (!_plugInTable.empty() && settings) _ppspMgr.setSettings(*settings);
    for (auto& p : _plugInTable) {
        if (p.name == "Page" && p.paneConroller->respondsToWriteAutomaticPapaerTraySelection())
            p.paneConroller->writeAutomaticPapaerTraySelection();
        // These are whole table names: a pane loaded with a role, such as "Layout+X", does not
        // match.
        if (p.name == "Layout" || p.name == "SpoolOptions") p.paneConroller->willShow();
        p.paneConroller->panelView();  // every pane's view exists from now on
    }
    return true;
}

// -------------------------------------------------------------------- PPD

PpdFileExt* PanePlugInMgr::ppdInformation() {
    if (!_ppdTried) {
        // Set before the attempt, so a failure is final for this manager: isExistsInPpd then
        // answers false and summaryInfoFromPrintOption gives an empty summary. The pointer
        // returned is owned by _ppdFile and must not be deleted by the caller.
        _ppdTried = true;
        if (auto name = AppPreference(_plugInBundle).ppdFileNameWithAppName()) {
            const std::string path = _plugInBundle->pathForResource(*name, "");
            if (!path.empty()) _ppdFile = PpdFileExt::sharedWithContentsOfFile(path);
        }
    }
    return _ppdFile.get();
}

bool PanePlugInMgr::isExistsInPpd(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword) {
    if (mainKeyword.empty()) return false;
    PpdFileExt* ppd = ppdInformation();
    if (!ppd) return false;
    return optionKeyword ? ppd->isExists(mainKeyword, *optionKeyword) : ppd->isExists(mainKeyword);
}

// An option appears only if the PPD translates both its name and its choice; otherwise it is left
// out without a message. A boolean true is looked up as the choice "True".
Dictionary PanePlugInMgr::summaryInfoFromPrintOption(const Dictionary& printOption) {
    Dictionary summary;
    PpdFileExt* ppd = ppdInformation();
    if (!ppd) return summary;
    for (const auto& [key, value] : printOption) {
        const std::string text = optionText(value);
        if (text.empty()) continue;
        auto keyText = ppd->mainAlias(key);
        auto choiceText = ppd->optionAlias(key, text);
        if (keyText && choiceText) summary.set(*keyText, Value(*choiceText));
    }
    return summary;
}

std::optional<Dictionary> PanePlugInMgr::dictionaryOfCurrentProfile() const {
    if (_currentProfilePath.empty()) return std::nullopt;
    auto profile = AppPreference::profileDictionaryWithContentsOfFile(_currentProfilePath);
    if (!profile) return std::nullopt;
    return std::move(*profile);
}

// -------------------------------------------------------------- server data

std::optional<Value> PanePlugInMgr::_readServerData(const std::string& commandName) {
    // The PDE object is not owned. Whoever set it must keep it alive or set null, in which case
    // each server list simply has no value.
    if (!_PDEObject) return std::nullopt;
    return _PDEObject->sendCommand(commandName);
}

std::optional<Value> PanePlugInMgr::getOutputProfileFileList(int type) {
    return _serverDataLists().getOutputProfileFileList(type);
}

std::optional<Value> PanePlugInMgr::getCMYKInputProfileFileList(int type) {
    return _serverDataLists().getCMYKInputProfileFileList(type);
}

// Made anew for each request. The callback holds this and looks at _PDEObject when a command is
// sent, so a copy must not outlive the manager.
ServerDataLists PanePlugInMgr::_serverDataLists() {
    return ServerDataLists([this](const std::string& command) { return _readServerData(command); });
}

void PanePlugInMgr::getAllList() { _serverDataLists().getAllList(); }

std::optional<Value> PanePlugInMgr::performListOperation(const std::string& operationName) {
    return _serverDataLists().get(operationName);
}

// ------------------------------------------------------------ consistency

std::vector<std::string> PanePlugInMgr::consistencyAlertKeys(const Dictionary& printOption) const {
    // Without a PDE object the page count is given as 0, here and in
    // checkPageRangeForSpecialToner, so both judge by the same number.
    return PrintOptionConsistency::alertKeys(printOption, _PDEObject ? _PDEObject->documentPageCount() : 0);
}

int PanePlugInMgr::checkPageRangeForSpecialToner(const std::string& range) const {
    return PrintOptionConsistency::checkPageRange(range, _PDEObject ? _PDEObject->documentPageCount() : 0);
}

// Two alert keys give one alert: first text, second text, then the closing "Alert_ChkMsg" text,
// separated by carriage returns. Callers that only want the answer, without an alert, use
// consistencyAlertKeys.
bool PanePlugInMgr::isPrintOptionConsistencyCheck(const Dictionary& printOption) {
    const auto keys = consistencyAlertKeys(printOption);
    if (keys.empty()) return true;
    std::string message;
    for (const auto& key : keys) message += foundation::localized(*_plugInBundle, key) + "\r";
    message += foundation::localized(*_plugInBundle, "Alert_ChkMsg");
    toolkit::Alert alert;
    alert.messageText = message;
    alert.buttons = {foundation::localized(*_plugInBundle, "OK")};
    toolkit::presenter().runAlert(alert, nullptr);
    return false;
}

// ------------------------------------------------------ main pane controls

Value PanePlugInMgr::_getValueFromControl(QWidget* control) { return MainPaneControlValue::read(control); }

void PanePlugInMgr::_setValueToControl(QWidget* control, const Value& value) {
    MainPaneControlValue::write(control, value);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
