// The main pane: building it once from its interface file and UI
// description, filling its tray and finisher lists from the device, moving
// values between it and the print options, and its buttons.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "dialogs/DetailedSettingsWinController.h"
#include "dialogs/JobNameWinController.h"
#include "dialogs/PdeAutomaticPaperTraySelection.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "options/IOTOptionUpdater.h"
#include "panel/DtpuPDEByCocoa.h"
#include "panel/PanelContext.h"
#include "panel/PPSPUIPopupAdapter.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

namespace {

// Accepts a boolean or the exact text "True". Any other text, "1" included, and a value that is
// absent count as false.
bool isTrue(const Value& v) { return v.isBool() ? v.boolValue() : v.stringOr() == "True"; }

}  // namespace

// Loads the interface file and looks up its widgets by name. An outlet can end up null, which is
// why the other methods test each widget before using it. Returns false when only an empty pane
// could be made.
bool DtpuPDEByCocoa::_loadView() {
    // No bundle and no file in the bundle both end in an empty path, and so take the same error
    // route below.
    std::string path = _plugInBundle ? _plugInBundle->pathForResource("PDE_UI_ByCocoa", "ui") : std::string();
    auto loaded = path.empty() ? foundation::Result<QWidget*>(foundation::Error{"PDE_UI_ByCocoa.ui is missing"})
                               : toolkit::UiLoader::load(path, nullptr, this);
    if (!loaded) {
        // An empty pane keeps the dialog working; the reason goes to the log.
        foundation::log("### panelView: " + loaded.error());
        _View = new QWidget;
        return false;
    }
    _View = *loaded;
    QWidget* root = _View;
    _titleFavorite = toolkit::outlet<QLabel>(root, "_titleFavorite");
    _Favorite = toolkit::outlet<QComboBox>(root, "_Favorite");
    if (_Favorite) _Favorite->installEventFilter(this);  // its icons are given when it shows
    _saveFavoriteButton = toolkit::outlet<QPushButton>(root, "_saveFavoriteButton");
    _deleteFavoriteButton = toolkit::outlet<QPushButton>(root, "_deleteFavoriteButton");
    _browseFavoriteButton = toolkit::outlet<QPushButton>(root, "_browseFavoriteButton");
    _saveFavoriteView = toolkit::outlet<QWidget>(root, "_saveFavoriteView");
    _favoriteHealth = toolkit::outlet<QLabel>(root, "_favoriteHealth");
    if (_favoriteHealth) _favoriteHealth->setHidden(true);  // shown when a favorite asks for what is gone
    _jobName = toolkit::outlet<QLabel>(root, "_jobName");
    _jobNameButton = toolkit::outlet<QPushButton>(root, "_jobNameButton");
    _showDetailedSettingsButton = toolkit::outlet<QPushButton>(root, "_showDetailedSettingsButton");
    _revertToDefaultSettingsButton = toolkit::outlet<QPushButton>(root, "_revertToDefaultSettingsButton");
    _automaticPaperTraySelectionButton = toolkit::outlet<QPushButton>(root, "_automaticPaperTraySelectionButton");
    _bypassPaperTraySelectionButton = toolkit::outlet<QPushButton>(root, "_bypassPaperTraySelectionButton");
    _ppsp_AutoTraySettingToBypass = toolkit::outlet<PPSPUI>(root, "_ppsp_AutoTraySettingToBypass");
    _ppsp_DuplexMode = toolkit::outlet<PPSPUI>(root, "_ppsp_DuplexMode");
    _ppsp_PagePrintOnCenter = toolkit::outlet<PPSPUI>(root, "_ppsp_PagePrintOnCenter");
    _ppsp_ColorMode = toolkit::outlet<PPSPUI>(root, "_ppsp_ColorMode");
    _ppsp_StapleMode = toolkit::outlet<PPSPUI>(root, "_ppsp_StapleMode");
    _ppsp_Punch_PunchHoles = toolkit::outlet<PPSPUI>(root, "_ppsp_Punch_PunchHoles");
    _ppsp_Fold = toolkit::outlet<PPSPUI>(root, "_ppsp_Fold");
    _ppsp_OutputTray = toolkit::outlet<PPSPUI>(root, "_ppsp_OutputTray");
    _ppsp_OffsetMode = toolkit::outlet<PPSPUI>(root, "_ppsp_OffsetMode");
    _ppsp_NWInputSlot = toolkit::outlet<PPSPUI>(root, "_ppsp_NWInputSlot");
    // The two tray buttons share one click handler, which tells them apart by this tag: 0 opens
    // the automatic tray dialog, 1 the bypass one.
    if (_automaticPaperTraySelectionButton) toolkit::setTag(_automaticPaperTraySelectionButton, 0);
    if (_bypassPaperTraySelectionButton) {
        toolkit::setTag(_bypassPaperTraySelectionButton, 1);
        _bypassPaperTraySelectionButton->setHidden(true);  // shown only when the description offers the bypass
    }
    return true;
}

void DtpuPDEByCocoa::_setTitles() {
    // Generic, so that it serves labels and buttons alike. A widget the interface file does not
    // have is skipped.
    auto title = [this](auto* widget, const char* key) {
        if (widget) widget->setText(QString::fromStdString(_localized(key)));
    };
    title(_titleFavorite, "Favorites:");
    title(_saveFavoriteButton, "Save...");
    title(_deleteFavoriteButton, "Delete...");
    title(_browseFavoriteButton, "Favorites...");
    title(toolkit::outlet<QLabel>(_View, "_jobNameTitle"), "Job name:");
    title(_jobName, "Auto");
    title(_jobNameButton, "Job name...");
    title(_showDetailedSettingsButton, "Show Detailed Settings");
    title(_revertToDefaultSettingsButton, "Revert to Default Settings");
    title(_automaticPaperTraySelectionButton, "Automatic Tray...");
    title(_bypassPaperTraySelectionButton, "Bypass Tray...");
}

// Ties one control to its entry in the UI description: it gets its description, is refreshed from
// it and only then joins the manager. Without a view or a dictionary entry nothing happens, so
// that option does not join through this view.
void DtpuPDEByCocoa::_bindOptionView(PPSPUI* view, const Dictionary& uiDescription, const std::string& name) {
    const Value* description = uiDescription.find(name);
    if (!view || !description || !description->isDictionary()) return;
    view->setControlDictionary(*description->dictionary(), _plugInBundle);
    view->updateControl();
    _panePlugInMgr->setPpspUiToPpspMgr(view);
}

// Builds the pane once; later calls return at the first line. The controls must be bound before
// the defaults are completed and the device lists are applied, because both work on what has been
// bound.
void DtpuPDEByCocoa::_buildUi() {
    if (_isIntializedUi) return;
    if (!_View) _loadView();
    _setTitles();

    buildFavoritePopup();
    if (_deleteFavoriteButton) {
        auto path = _currentFavoritePath();
        _deleteFavoriteButton->setEnabled(path && !path->empty());
    }
    _isHiddenNumCopies = _panePlugInMgr->isHiddenNumCopies();
    _isHiddenDuplex = _panePlugInMgr->isHiddenDuplex();
    _isHiddenCollate = _panePlugInMgr->isHiddenCollate();

    // The bundle's own description is parsed once for the process.
    const std::string uiPath = _panePlugInMgr->getUIFilePath();
    std::shared_ptr<const UIDescription> description;
    if (_plugInBundle && UIDescription::pathForBundle(*_plugInBundle) == uiPath) {
        description = UIDescription::sharedForBundle(*_plugInBundle);
    } else {
        // A description that cannot be read becomes an empty one. The pane still comes up, but its
        // option views stay unbound.
        auto read = UIDescription::readFile(uiPath);
        description = std::make_shared<const UIDescription>(read ? std::move(*read) : UIDescription());
    }
    const Dictionary& ui = description->dictionary();
    if (ui.contains("AutoTraySettingToBypass")) {
        _bindOptionView(_ppsp_AutoTraySettingToBypass, ui, "AutoTraySettingToBypass");
        if (_bypassPaperTraySelectionButton) _bypassPaperTraySelectionButton->setHidden(false);
    } else {
        _ppsp_AutoTraySettingToBypass = nullptr;  // unbound: gathering never writes the key
    }
    _bindOptionView(_ppsp_DuplexMode, ui, "DuplexMode");
    _bindOptionView(_ppsp_PagePrintOnCenter, ui, "PagePrintOnCenter");
    _bindOptionView(_ppsp_ColorMode, ui, "ColorMode");
    _bindOptionView(_ppsp_StapleMode, ui, "StapleMode");
    _bindOptionView(_ppsp_Punch_PunchHoles, ui, "Punch_PunchHoles");
    _bindOptionView(_ppsp_Fold, ui, "Fold");
    _bindOptionView(_ppsp_OutputTray, ui, "OutputTray");
    _bindOptionView(_ppsp_OffsetMode, ui, "OffsetMode");
    _bindOptionView(_ppsp_NWInputSlot, ui, "NWInputSlot");

    _AutomaticPaperTraySelection = std::make_unique<PdeAutomaticPaperTraySelection>();
    _AutomaticPaperTraySelection->initializePanel(_plugInBundle, false, _panePlugInMgr);
    _BypassPaperTraySelection = std::make_unique<PdeAutomaticPaperTraySelection>();
    _BypassPaperTraySelection->initializePanel(_plugInBundle, true, _panePlugInMgr);
    // The controls inside the two tray windows join the same manager as the main pane's, so their
    // values are reached through the store in the same way.
    for (auto* dialog : {_AutomaticPaperTraySelection.get(), _BypassPaperTraySelection.get()})
        for (const auto& [name, control] : dialog->getListPPSPUI()) _panePlugInMgr->setPpspUiToPpspMgr(control);
    // The defaults were taken when the panel was made; the main pane's views
    // and the tray windows' controls have joined them since.
    const Dictionary defaults = _panePlugInMgr->defaultSettings();
    // Only keys not yet present are added, so defaults taken earlier keep their values.
    for (const auto& [key, value] : defaults)
        if (!_defaultPrintOption.contains(key)) _defaultPrintOption.set(key, value);

    checkDevice();
    updateOutputTrayList();
    updateInputSlotList();
    // Set last on purpose: until then _gatherValuesFromPane and _restoreValuesToPane return at
    // once, so a half-built pane is neither read into the options nor written from them.
    _isIntializedUi = true;
}

// Fits the staple, punch, fold and offset controls to the device. The adapters are owned by the
// locals here and the updater gets bare pointers, so they must last until the call returns. A
// control the pane does not have is passed as null.
void DtpuPDEByCocoa::checkDevice() {
    auto adapt = [this](PPSPUI* c) { return c ? std::make_unique<PPSPUIPopupAdapter>(c, _printOption ? &*_printOption : nullptr, &_panePlugInMgr->ppspMgr()) : nullptr; };
    auto staple = adapt(_ppsp_StapleMode), punch = adapt(_ppsp_Punch_PunchHoles), fold = adapt(_ppsp_Fold),
         offset = adapt(_ppsp_OffsetMode);
    IOTOptionUpdater::DeviceControls controls;
    controls.staple = staple.get();
    controls.punch = punch.get();
    controls.fold = fold.get();
    controls.offset = offset.get();
    // The two empty arguments are the stacker and feeder lists, which the next two methods supply
    // for their own controls.
    IOTOptionUpdater::updateDeviceControls(controls, _panePlugInMgr->getDeviceList(), std::nullopt, std::nullopt);
}

// Does the same for the output tray alone, with the stacker list. The adapter also gets the print
// options, if there are any yet.
void DtpuPDEByCocoa::updateOutputTrayList() {
    if (!_ppsp_OutputTray) return;
    PPSPUIPopupAdapter tray(_ppsp_OutputTray, _printOption ? &*_printOption : nullptr, &_panePlugInMgr->ppspMgr());
    IOTOptionUpdater::DeviceControls controls;
    controls.outputTray = &tray;
    IOTOptionUpdater::updateDeviceControls(controls, std::nullopt, _panePlugInMgr->getStackerInfoList(), std::nullopt);
}

// Does the same for the input slot, with the feeder list.
void DtpuPDEByCocoa::updateInputSlotList() {
    if (!_ppsp_NWInputSlot) return;
    PPSPUIPopupAdapter slot(_ppsp_NWInputSlot, _printOption ? &*_printOption : nullptr, &_panePlugInMgr->ppspMgr());
    IOTOptionUpdater::DeviceControls controls;
    controls.inputSlot = &slot;
    IOTOptionUpdater::updateDeviceControls(controls, std::nullopt, std::nullopt, _panePlugInMgr->getFeederInfoList());
}

// Every pane's values from the store, with the main pane's own on top.
void DtpuPDEByCocoa::_gatherPrintOptionFromPanes() {
    // Makes sure that _printOption exists afterwards, which callers rely on when they use it
    // without a test.
    if (!_printOption) _printOption = Dictionary{};
    auto gathered = _panePlugInMgr->gatherPrintOptionValues(&*_printOption, "", false, false, false);
    if (gathered)
        for (auto& [key, value] : *gathered) _printOption->set(key, std::move(value));
    // Comes last so that the main pane's values win over what the store gathered for the same
    // keys.
    _gatherValuesFromPane(*_printOption);
}

// The store applies a copy: the changes it announces reach the panel, which
// then gathers into _printOption while the store is still reading.
void DtpuPDEByCocoa::_applyPrintOptionToAllPanes() {
    if (!_printOption) return;
    const Dictionary options = *_printOption;
    _panePlugInMgr->restorePrintOptionValues(&options);
}

// Copies the main pane's values into the options, most of them from the store under their keys,
// copies and collation from the panel's own getters. The counterpart is _restoreValuesToPane.
void DtpuPDEByCocoa::_gatherValuesFromPane(Dictionary& options) {
    if (!_isIntializedUi) return;
    auto store = [this](const char* key) { return _panePlugInMgr->getStringValueFromKey(key); };
    if (_AutomaticPaperTraySelection) _AutomaticPaperTraySelection->writeValues(options);
    // Bypass values are written only if the options already have the key. A device whose
    // description does not offer the bypass thus does not get it added here.
    if (options.contains("AutoTraySettingToBypass")) {
        if (_BypassPaperTraySelection) _BypassPaperTraySelection->writeValues(options);
        bool bypass = store("AutoTraySettingToBypass").value_or("") == "True";
        options.set("AutoTraySettingToBypass", bypass);
        if (_bypassPaperTraySelectionButton) _bypassPaperTraySelectionButton->setEnabled(!bypass);
    }
    // These are kept as booleans: only the text "True" gives true, and a key the store does not
    // know becomes false.
    for (const char* key : {"PagePrintOnCenter", "SpotColorCorrection", "CmykAdjustmentSpotColor"})
        options.set(key, store(key).value_or("") == "True");
    // Unlike the booleans above, a key without a value in the store leaves the option as it was.
    for (const char* key : {"ColorMode", "StapleMode", "Punch_PunchHoles", "Fold", "OutputTray", "OffsetMode", "NWInputSlot"})
        if (auto v = store(key)) options.set(key, *v);
    if (auto copies = getCopies()) options.set("NumCopies", *copies);
    if (auto collate = getCollate()) options.set("Collate", *collate);
    if (auto duplex = store("DuplexMode")) options.set("DuplexMode", *duplex);
}

// Writes the options into the tray windows, the store and the panel's copies and slot. Keys the
// options do not hold are mostly left alone, but PagePrintOnCenter becomes "False" when it is
// absent.
void DtpuPDEByCocoa::_restoreValuesToPane(const Dictionary& options) {
    if (!_isIntializedUi) return;
    if (_AutomaticPaperTraySelection) _AutomaticPaperTraySelection->readValues(options);
    if (const Value* bypass = options.find("AutoTraySettingToBypass")) {
        if (_BypassPaperTraySelection) _BypassPaperTraySelection->readValues(options);
        bool on = isTrue(*bypass);
        _panePlugInMgr->setStringValue(on ? "True" : "False", "AutoTraySettingToBypass");
        // The bypass dialog can be opened only while the automatic setting is not sent to the
        // bypass, the same rule as when gathering.
        if (_bypassPaperTraySelectionButton) _bypassPaperTraySelectionButton->setEnabled(!on);
    }
    _panePlugInMgr->setStringValue(isTrue(options["PagePrintOnCenter"]) ? "True" : "False", "PagePrintOnCenter");
    for (const char* key : {"ColorMode", "StapleMode", "Punch_PunchHoles", "Fold", "OutputTray", "OffsetMode",
                            "NWInputSlot", "DuplexMode"})
        if (const Value* v = options.find(key); v && v->isString()) _panePlugInMgr->setStringValue(*v->string(), key);
    // Needs the loop above to have run, so that the old values are renewed with the restored
    // choices already in the store.
    for (const char* key : {"StapleMode", "Punch_PunchHoles", "Fold", "OutputTray"}) _panePlugInMgr->updateOldValue(key);

    // Copies and input slot go out to the dialog only when the panel is the plug-in's own;
    // otherwise the restore ends with the store.
    if (!_isMyPluginPDE) return;
    std::string copies = options["NumCopies"].description();
    std::string slot = options.stringFor("NWInputSlot");
    if (!copies.empty()) {
        // The count goes to both the panel and the store, so that the two do not show different
        // numbers.
        setCopies(copies);
        _panePlugInMgr->setStringValue(copies, "NumCopies");
    }
    if (!slot.empty()) {
        setNWInputSlot(slot);
        _panePlugInMgr->setStringValue(slot, "NWInputSlot");
    }
    if (_printOption) {
        for (const char* key : {"NumCopies", "InputSlot"}) {
            std::string value = (*_printOption)[key].description();
            if (!value.empty()) (void)_setValueToPpdDictionary(key, value);
        }
    }
}

void DtpuPDEByCocoa::_updatePaneFromModel() {
    // Restores from a copy, because a change announced by the store can make the panel gather into
    // _printOption while the values are still being read.
    if (_printOption) _restoreValuesToPane(Dictionary(*_printOption));
    _updateJobNameUI();
}

void DtpuPDEByCocoa::_updateJobNameUI() {
    if (!_jobName) return;
    // The name counts as automatic when "Auto" is chosen and also when there is no name to show,
    // so the label is not left blank.
    bool automatic = _specificJobNameValue == "Auto" || _jobNameValue.empty();
    // A name longer than the display is cut with an ellipsis; the tool tip holds it whole.
    const QString name = QString::fromStdString(automatic ? _localized("Auto") : _jobNameValue);
    _jobName->setText(QFontMetrics(_jobName->font()).elidedText(name, Qt::ElideRight, _jobName->width()));
    _jobName->setToolTip(automatic ? QString() : name);
}

// Opens the tray dialog that belongs to the button. The callback gathers first and compares
// second, because the comparison reads _printOption and would otherwise see the old tray settings.
void DtpuPDEByCocoa::clickedSelectPaperTraySelectionButton(QObject* sender) {
    bool bypass = toolkit::tagOf(sender) != 0;
    PdeAutomaticPaperTraySelection* dialog = bypass ? _BypassPaperTraySelection.get() : _AutomaticPaperTraySelection.get();
    if (!dialog) return;
    dialog->modalWindow([this] {
        _gatherPrintOptionFromPanes();
        _checkDifferenceFromCurrentFavorite(false);
    });
}

// Runs the detailed settings on _printOption itself, with the button off for as long as the dialog
// is open. A failed save before or after it is logged and does not stop the dialog.
void DtpuPDEByCocoa::clickedShowDetailedSettingsButton(QObject* sender) {
    if (_showDetailedSettingsButton) _showDetailedSettingsButton->setEnabled(false);
    if (auto saved = saveValuesAndReturnError(); !saved) foundation::log("### detailed settings: " + saved.error());
    // Kept before the panes are gathered, so that Cancel goes back to this state.
    _printOption_old = _printOption;

    _gatherPrintOptionFromPanes();
    _applyPrintOptionToAllPanes();
    // An empty or unreadable list leaves the paper types the tray windows already have.
    if (auto prePost = _panePlugInMgr->getPrePostDeviceList(); prePost && !prePost->arrayOr().empty()) {
        if (_AutomaticPaperTraySelection) _AutomaticPaperTraySelection->setPaperTypeCustomList(*prePost);
        if (_BypassPaperTraySelection) _BypassPaperTraySelection->setPaperTypeCustomList(*prePost);
    }
    _panePlugInMgr->willShowAllBundle();

    int answer = _context->detailedSettings().showAsModalDialog(*_printOption);
    if (answer != toolkit::ModalResponseOK) {
        _restoreValuesToPane(_defaultPrintOption);
        // Assigned after the defaults have been restored, so anything gathered into _printOption
        // during that restore is overwritten. The kept options then go out to the panes.
        _printOption = _printOption_old;
        _applyPrintOptionToAllPanes();
    } else {
        // The dialog has worked directly on _printOption, so the main pane is brought in line with
        // it before the comparison and the save.
        _restoreValuesToPane(*_printOption);
        const Value& collate = (*_printOption)["Collate"];
        setCollate(collate.isBool() ? collate.boolValue() : collate.stringOr() == "True");
        _checkDifferenceFromCurrentFavorite(false);
        if (auto saved = saveValuesAndReturnError_Fast(); !saved) foundation::log("### detailed settings: " + saved.error());
    }
    if (_showDetailedSettingsButton) _showDetailedSettingsButton->setEnabled(true);
}

// Puts the panes back to their defaults, gathers them into _printOption and compares the result
// with the selected favorite, which stays selected. If the defaults differ from it, the "changed"
// entry appears.
void DtpuPDEByCocoa::clickedRevertToDefaultSettings(QObject* sender) {
    const std::string outputDefault = _defaultPrintOption.stringFor("OutputTray");
    // The output tray is set first, in the call that settles conflicts, and the keys this changed
    // are kept for the step after gathering.
    std::vector<std::string> changed =
        _panePlugInMgr->setStringValueWithRestoreConfliction(outputDefault, "OutputTray").value_or(std::vector<std::string>{});
    _restoreValuesToPane(_defaultPrintOption);
    // Duplex and collation get fixed values here, whatever the defaults held, so they must follow
    // the restore.
    _panePlugInMgr->setStringValue("None", "DuplexMode");
    setCollate(true);
    _gatherPrintOptionFromPanes();
    // The options changed by settling the conflict are read from the store once more, so that
    // _printOption ends with the values the store really holds.
    for (const auto& key : changed)
        if (auto v = _panePlugInMgr->getStringValueFromKey(key)) _printOption->set(key, *v);
    _checkDifferenceFromCurrentFavorite(true);
}

void DtpuPDEByCocoa::clickedJobNameButton(QObject* sender) {
    // The dialog is given the panel's values each time, so a Cancel leaves them as they were.
    JobNameWinController& dialog = _context->jobName();
    dialog.restoreValues(_specificJobNameValue, _escapedJobNameValue);
    // Only OK takes over the three values, and together, so the shown name, its escaped form and
    // the choice between automatic and specific stay in step.
    if (dialog.showAsModalDialog() == toolkit::ModalResponseOK) {
        _specificJobNameValue = dialog.specificJobName();
        _escapedJobNameValue = dialog.escapedJobName();
        _jobNameValue = dialog.jobName();
    }
    _updateJobNameUI();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
