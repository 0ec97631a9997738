// The panel's life as the print dialog drives it: creation, showing, hiding,
// the summary, saving and restoring, and the notifications it observes.
#include "panel/DtpuPDEByCocoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "favorites/AppPreference.h"
#include "foundation/LocalizedString.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/ScopeGuard.h"
#include "foundation/SecretText.h"
#include "host/PrintSession.h"
#include "host/Printer.h"
#include "options/PpdFileExt.h"
#include "options/PrintOptionConverter.h"
#include "toolkit/PopupButton.h"
#include "toolkit/UserInput.h"
#include "dialogs/DetailedSettingsWinController.h"
#include "dialogs/PdeAutomaticPaperTraySelection.h"
#include "panel/PanelContext.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPUI.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;
using foundation::Value;

namespace {

// The one callback object of the process, for code that has no panel at hand.
std::weak_ptr<PDEPlugInCallback> g_pdePluginCallbackObject;

}  // namespace

DtpuPDEByCocoa::DtpuPDEByCocoa(std::shared_ptr<PDEPlugInCallback> callback, std::shared_ptr<foundation::Bundle> bundle)
    : _pdePluginCallbackObject(std::move(callback)), _plugInBundle(std::move(bundle)) {
    g_pdePluginCallbackObject = _pdePluginCallbackObject;
    _context = std::make_unique<PanelContext>(_plugInBundle);
    _panePlugInMgr = &_context->panePlugInMgr();
    _makeCurrent();
    _useConstraintHandling = _pdePluginCallbackObject && _pdePluginCallbackObject->respondsToWillChangePPDOptionKeyValue();

    _panePlugInMgr->loadPlugIns();
    _panePlugInMgr->setPDEObject(this);
    _panePlugInMgr->getAllList();
    _isHiddenNumCopies = _panePlugInMgr->isHiddenNumCopies();
    _isHiddenDuplex = _panePlugInMgr->isHiddenDuplex();
    _isHiddenCollate = _panePlugInMgr->isHiddenCollate();

    _takeServerHostName();
    _setDefaults();
}

DtpuPDEByCocoa::~DtpuPDEByCocoa() {
    configuringNotification(false);
    if (_panePlugInMgr && _panePlugInMgr->pdeObject() == this) _panePlugInMgr->setPDEObject(nullptr);
    _AutomaticPaperTraySelection.reset();
    _BypassPaperTraySelection.reset();
    // The view's controls name this panel as their target, so the view goes
    // with the panel even when the host still holds it.
    if (_View) delete _View.data();
    _isIntializedUi = false;
    // Then the panel's windows and its manager, with the panes' views.
    _panePlugInMgr = nullptr;
    _context.reset();
}

void DtpuPDEByCocoa::_makeCurrent() {
    _context->makeCurrent();
    SetNSBundleForLocalizedString(_plugInBundle);
    AppPreference::setPlugInBundle(_plugInBundle);
    if (auto table = AppPreference::sharedInstance().convertTableFileNameWithAppName())
        PrintOptionConverter::sharedInstance().setConvertTableSource(
            PrintOptionConverter::bundleResourceSource(_plugInBundle, *table));
}

// The view keeps only what lies below the widget's lower edge, as a view
// measured from its bottom does when its height shrinks to that edge.
void DtpuPDEByCocoa::_shrinkToBelow(QWidget* view, QWidget* widget) {
    int removed = std::clamp(widget->geometry().bottom() + 1, 0, view->height());
    for (QObject* child : view->children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->move(w->x(), w->y() - removed);
    view->setFixedHeight(view->height() - removed);
}

std::string DtpuPDEByCocoa::serverHostName(const std::string& uriHost) {
    if (uriHost.rfind("v1.", 0) != 0) return uriHost;
    std::string rest = uriHost.substr(3);
    size_t plus = rest.find('+');
    if (plus != std::string::npos) rest[plus] = '%';
    return rest;
}

void DtpuPDEByCocoa::_takeServerHostName() {
    if (!_pdePluginCallbackObject || !_pdePluginCallbackObject->printSession()) return;
    auto printer = _pdePluginCallbackObject->printSession()->getCurrentPrinter();
    if (!printer) return;
    auto uri = (*printer)->copyDeviceURI();
    if (!uri) return;
    auto host = hostNameOfURI(*uri);
    if (!host) return;
    _hostName = serverHostName(*host);
    _panePlugInMgr->setHostName(_hostName);
}

void DtpuPDEByCocoa::_hideFavoritesRow() {
    if (_Favorite) _Favorite->setHidden(true);
    if (_titleFavorite) _titleFavorite->setHidden(true);
    if (_favoriteHealth) _favoriteHealth->setHidden(true);
    if (_saveFavoriteButton && !_saveFavoriteButton->isHidden()) {
        _saveFavoriteButton->setHidden(true);
        if (_saveFavoriteView) _shrinkToBelow(_saveFavoriteView, _saveFavoriteButton);
    }
}

void DtpuPDEByCocoa::_setDefaults() {
    _defaultPrintOption = _panePlugInMgr->defaultSettings();
    _printOption = _defaultPrintOption;
}

std::string DtpuPDEByCocoa::panelName() { return "Dunmere Flow"; }

std::string DtpuPDEByCocoa::panelKind() { return "com.halvern.tq735.psdriver.ORDAK5ProductionPressj_plugin.main"; }

QWidget* DtpuPDEByCocoa::panelView() {
    if (!_View) _loadView();
    return _View;
}

void DtpuPDEByCocoa::willShow() {
    _makeCurrent();
    try {
        _buildUi();
        if (auto prePost = _panePlugInMgr->getPrePostDeviceList(); prePost && !prePost->arrayOr().empty()) {
            if (_AutomaticPaperTraySelection) _AutomaticPaperTraySelection->setPaperTypeCustomList(*prePost);
            if (_BypassPaperTraySelection) _BypassPaperTraySelection->setPaperTypeCustomList(*prePost);
        }
        _panePlugInMgr->willShowAllBundle();
        _updatePaneFromModel();
        // A print dialog with presets of its own saves settings there: the
        // favorites row is then hidden, and the view that holds the Save
        // button ends at the button's lower edge. Without such presets the
        // row is the only way to save a favorite, so it stays.
        if (_pdePluginCallbackObject && _pdePluginCallbackObject->hasPresetsOfItsOwn()) _hideFavoritesRow();
        configuringNotification(true);
        _isMyPluginPDE = true;
    } catch (const std::exception& e) {
        foundation::log(std::string("### willShow: ") + e.what());
    }
}

bool DtpuPDEByCocoa::shouldHide() {
    _isMyPluginPDE = false;
    return true;
}

Dictionary DtpuPDEByCocoa::summaryInfo() {
    _makeCurrent();
    try {
        if (!_isIntializedUi) {
            _buildUi();
            _updatePaneFromModel();
            auto saved = saveValuesAndReturnError();
            if (!saved) foundation::log("### summaryInfo: " + saved.error());
        }
        return _panePlugInMgr->summaryInfoFromPrintOption(_printOption ? *_printOption : _defaultPrintOption);
    } catch (const std::exception& e) {
        foundation::log(std::string("### summaryInfo: ") + e.what());
        return {};
    }
}

foundation::Array DtpuPDEByCocoa::supportedPPDOptionKeys() {
    return _plugInBundle ? _plugInBundle->infoValue("PMPPDKeysSupported").arrayOr() : foundation::Array{};
}

void DtpuPDEByCocoa::PPDOptionKeyValueDidChange(const std::string& mainKeyword, const std::string& choice) {
    _makeCurrent();
    try {
        if (mainKeyword.empty() || choice.empty() || !_printOption || !_printOption->contains(mainKeyword)) return;
        PpdFileExt* ppd = _hostPpd();
        auto choices = ppd ? ppd->optionKeywords(mainKeyword) : std::nullopt;
        if (!choices || std::find(choices->begin(), choices->end(), choice) == choices->end()) return;
        _printOption->set(mainKeyword, choice);
        _updatePaneFromModel();
    } catch (const std::exception& e) {
        foundation::log(std::string("### PPDOptionKeyValueDidChange: ") + e.what());
    }
}

Result<bool> DtpuPDEByCocoa::saveValuesAndReturnError() {
    _makeCurrent();
    if (_showDetailedSettingsButton) _showDetailedSettingsButton->setEnabled(false);
    if (_automaticPaperTraySelectionButton) _automaticPaperTraySelectionButton->setEnabled(false);
    Result<bool> result = true;
    try {
        result = _gatherPrintOptionFromUi();
    } catch (const std::exception& e) {
        result = Error{std::string("the options could not be gathered: ") + e.what()};
    }
    if (_showDetailedSettingsButton) _showDetailedSettingsButton->setEnabled(true);
    if (_automaticPaperTraySelectionButton) _automaticPaperTraySelectionButton->setEnabled(true);
    if (!result) foundation::log("### saveValuesAndReturnError: " + result.error());
    return result;
}

Result<bool> DtpuPDEByCocoa::saveValuesAndReturnError_Fast() {
    _makeCurrent();
    try {
        auto result = _gatherPrintOptionFromUi_Fast();
        if (!result) foundation::log("### saveValuesAndReturnError_Fast: " + result.error());
        return result;
    } catch (const std::exception& e) {
        return Error{std::string("the options could not be gathered: ") + e.what()};
    }
}

Result<bool> DtpuPDEByCocoa::restoreValuesAndReturnError() {
    _makeCurrent();
    try {
        _setDefaults();
        // The main pane's own options are read back too: its views join the
        // store when it is built, after the defaults were taken.
        _buildUi();
        _restoreValuesToPane(_defaultPrintOption);
        _gatherPrintOptionFromPanes();
        _restorePrintOptionToUi();
    } catch (const std::exception& e) {
        // The panel keeps the defaults; the dialog must not fail because of it.
        foundation::log(std::string("### restoreValuesAndReturnError: ") + e.what());
    }
    return true;
}

const std::vector<std::string>& DtpuPDEByCocoa::mainPaneKeywords() {
    static const std::vector<std::string> keys = {"PagePrintOnCenter", "ColorMode", "StapleMode",
                                                  "Punch_PunchHoles",  "Fold",      "OutputTray",
                                                  "OffsetMode",        "AutoTraySettingToBypass", "NWInputSlot"};
    return keys;
}

void DtpuPDEByCocoa::configuringNotification(bool observe) {
    _keyObservations.clear();
    if (!observe) return;
    // Only this panel's store: a panel beside it finishes changes of the same names.
    const void* store = &_panePlugInMgr->ppspMgr();
    for (const auto& key : mainPaneKeywords())
        _keyObservations.push_back(NotifyUnit::addObserver(
            [this](const foundation::Notification& n) { keyChangeNotification(n); }, "ValueChangFinished_" + key, store));
}

void DtpuPDEByCocoa::keyChangeNotification(const foundation::Notification& notification) {
    if (notification.name.empty()) return;
    _gatherPrintOptionFromPanes();
    if (_isIntializedUi) {
        if (auto sample = _panePlugInMgr->getStringValueFromKey("SamplePrintMode")) _printOption->set("SamplePrintMode", *sample);
    }
    // The notification comes at the end of a key's rules, often inside the
    // rules of the change that led to it: applying the favorite again here
    // would restore every option and run every rule within them, and rules
    // that lead back and forth (A sets B, B sets A) would recurse without end.
    _checkDifferenceFromCurrentFavorite(false, WhenSame::KeepOptions);
}

Result<bool> DtpuPDEByCocoa::setOptionAsUser(const std::string& mainKeyword, const std::string& value) {
    _makeCurrent();
    PPSPUI* control = _panePlugInMgr->ppspMgr().firstControl(mainKeyword);
    if (!control) return Error{"no control sets \"" + mainKeyword + "\""};
    auto applied = toolkit::UserInput::set(control, value);
    if (!applied) return applied;
    auto held = _panePlugInMgr->getStringValueFromKey(mainKeyword);
    return held && toolkit::UserInput::isSameValue(control, value, *held);
}

Result<bool> DtpuPDEByCocoa::checkBeforePrinting() {
    try {
        _gatherPrintOptionFromPanes();
        const auto missing = _panePlugInMgr->consistencyAlertKeys(*_printOption);
        if (missing.empty()) return true;
        _panePlugInMgr->isPrintOptionConsistencyCheck(*_printOption);  // the user's alert
        std::string reason;
        for (const auto& key : missing) reason += (reason.empty() ? "" : " ") + _localized(key);
        return Error{reason};
    } catch (const std::exception& e) {
        return Error{std::string("the options could not be checked: ") + e.what()};
    }
}

Dictionary DtpuPDEByCocoa::explanation() { return _explained(false); }

Dictionary DtpuPDEByCocoa::explanationOfChanges() { return _explained(true); }

// The reasons and texts are the costly part of an entry: with `changesOnly`
// they are worked out only for the options whose value is not the default.
Dictionary DtpuPDEByCocoa::_explained(bool changesOnly) {
    Dictionary explained;
    if (!_printOption) return explained;
    const PPSPMgr& store = _panePlugInMgr->ppspMgr();
    for (const auto& [keyword, value] : std::as_const(*_printOption)) {
        PPSPUI* control = store.firstControl(keyword);
        if (changesOnly && (!control || store.sourceOf(keyword).kind == SourceKind::Default)) continue;
        Dictionary entry;
        const bool secret = (control && control->isSecure()) || foundation::isPasswordKeyword(keyword);
        entry.set("value", secret ? foundation::shownSecret(value.description()) : value);
        const auto reasons = store.reasonsOf(keyword);
        if (control) {
            entry.set("source", Value(store.sourceDictionary(keyword)));
            entry.set("name", Value(store.displayName(keyword)));
            entry.set("text", Value(store.explanationText(keyword, reasons)));
        }
        entry.set("reasons", Value(store.reasonsArray(reasons)));
        explained.set(keyword, Value(std::move(entry)));
    }
    return explained;
}

namespace {

// The title a person reads beside the control.
std::string shownTitle(const PPSPUI& c) {
    if (c.titleText() && !c.titleText()->text().isEmpty()) return c.titleText()->text().toStdString();
    if (c.checkbox() && !c.checkbox()->text().isEmpty()) return c.checkbox()->text().toStdString();
    return c.mainKeywordText().empty() ? c.mainKeyword() : c.mainKeywordText();
}

// The values a control offers (pick-one controls), else what kind of value it takes.
void describeValues(const PPSPUI& c, PanelOption& option) {
    const ControlDescription& d = c.description();
    if (auto offered = c.offeredChoices()) {
        option.choices = std::move(*offered);
        return;
    }
    const std::string type = d.controlTypeText();
    if (c.isSecure()) option.kind = "password";
    else if (isNumericFieldType(type) || c.slider()) option.kind = "number " + d.stringFor("min") + "-" + d.stringFor("max");
    else if (!c.datePickers().empty()) option.kind = "date";
    else option.kind = "text";
}

}  // namespace

std::vector<PanelOption> DtpuPDEByCocoa::optionsOffered() {
    std::vector<PanelOption> out;
    PPSPMgr& store = _panePlugInMgr->ppspMgr();
    for (const auto& keyword : store.mainKeywords()) {
        PPSPUI* c = store.firstControl(keyword);
        if (!c || c->isHidden()) continue;  // what a rule hides cannot be set
        PanelOption option{keyword, shownTitle(*c), {}, {}, {}};
        const std::string value = _panePlugInMgr->getStringValueFromKey(keyword).value_or("");
        option.value = c->isSecure() ? "(" + foundation::secretInWords(value) + ")" : value;
        describeValues(*c, option);
        out.push_back(std::move(option));
    }
    return out;
}

// The printing system refreshes the data sets by itself on the systems we
// run on, so no printer command is sent first. The sets live in the PPD the
// host opened, which does not change while it is open: a set read once is
// answered again from what was read (a set that did not read is tried anew,
// with its messages).
std::optional<Value> DtpuPDEByCocoa::sendCommand(const std::string& commandName) {
    ppd_file_t* ppd = _pdePluginCallbackObject ? _pdePluginCallbackObject->ppdFile() : nullptr;
    if (!ppd || commandName.empty()) return std::nullopt;
    if (_dataSetsPpd != ppd) {
        _readDataSets.clear();
        _dataSetsPpd = ppd;
    }
    if (auto kept = _readDataSets.find(commandName); kept != _readDataSets.end()) return kept->second;
    auto read = ServerDataReader::sendCommand(ppd, commandName);
    if (read) _readDataSets.emplace(commandName, *read);
    return read;
}

bool DtpuPDEByCocoa::performAction(const std::string& action, QObject* sender) {
    _makeCurrent();
    try {
        return ActionTarget::performAction(action, sender);
    } catch (const std::exception& e) {
        foundation::log("### " + action + " " + e.what());
    }
    return true;
}

// Completes the options as the detailed settings window does, with the
// panel as the manager's delegate for that call only.
void DtpuPDEByCocoa::_normalize(Dictionary& options) {
    _panePlugInMgr->setDelegate(this);
    foundation::ScopeGuard lent([this] { _panePlugInMgr->setDelegate(nullptr); });
    _context->detailedSettings().reformatPrintOption(options);
}

std::string DtpuPDEByCocoa::_localized(const std::string& key) const {
    return BSLocalizedString(key).value_or(key);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
