/*
 * Runs the special-toner pane: loads its interface, binds the option controls, and answers button
 * notifications with modal dialogs whose result is written back as an option. panelView() starts
 * this in a fixed order: _loadPanel() fills outlets and control list, the callback object builds
 * its part, and _postBuildUi() registers the observers. Options are read and written by key
 * through the callback object, with a front or back suffix telling the sides apart. Value
 * notifications update the colour-space tab and colour box. Dialogs are made when first needed and
 * kept for later runs.
 */
#include "specialtoner/SpecialTonerPaneController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "foundation/Value.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "panes/controls/UIDescription.h"
#include "specialtoner/NotifyUnit.h"
#include "specialtoner/Swatch.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

using Action = void (SpecialTonerPaneController::*)(QObject*);

// The colour keys of a side: the space, then red to black.
std::vector<std::string> colorKeys(const std::string& side) {
    // The space key has to stay first, because _setUpColorReplaceGroup() treats the front of the
    // list differently from the rest. For the side "Front" the eight keys run from
    // "SpTonerColorReplaceSpaceFront" over "SpTonerColorReplaceRedFront" to
    // "SpTonerColorReplaceBlackFront".
    std::vector<std::string> keys{"SpTonerColorReplaceSpace" + side};
    for (const char* c : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Black"})
        keys.push_back(std::string("SpTonerColorReplace") + c + side);
    return keys;
}

// Hides the tab bar, because pages are switched by code: the sections by three buttons, the colour
// spaces by the option's value.
void setTabless(QTabWidget* tabs) {
    if (!tabs) return;
    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);
}

const PPSPUIList& noControls() {
    // Static, so the reference that getListPPSPUI() returns before the pane is loaded stays valid
    // after the call.
    static const PPSPUIList empty;
    return empty;
}

}  // namespace

SpecialTonerPaneController::~SpecialTonerPaneController() {
    // The observers' callbacks capture this object, so they are dropped first, before the controls
    // and the view they work on.
    _observations.clear();
    _ppspuiList.reset();
    // The view is ours until a tab or window of the panel takes it.
    if (_View && !_View->parent()) delete _View.data();
}

bool SpecialTonerPaneController::initializePanel(std::shared_ptr<foundation::Bundle> bundle,
                                                 PanePlugInCallbackProtocol* callback) {
    // A null argument keeps what an earlier call stored, so bundle and callback may be given
    // separately.
    if (bundle) _plugInBundle = std::move(bundle);
    if (callback) _pluginCallbackObject = callback;
    return true;
}

const PPSPUIList& SpecialTonerPaneController::getListPPSPUI() { return _ppspuiList ? *_ppspuiList : noControls(); }

std::string SpecialTonerPaneController::panelName() {
    if (!_plugInBundle) return "";
    // A bundle without the entry gives an empty name here, not the key.
    return foundation::localizedIfPresent(*_plugInBundle, "panelName").value_or("");
}

QWidget* SpecialTonerPaneController::panelView() {
    // Built on the first call; later calls return the same widget. The order matters: the outlets
    // and bound controls come from _loadPanel(), and _postBuildUi() needs the outlets to pick the
    // section and prepare the colour groups.
    if (!_View) {
        _loadPanel();
        if (_pluginCallbackObject) _pluginCallbackObject->buildPaneUi(this, _plugInBundle);
        _postBuildUi();
    }
    return _View;
}

void SpecialTonerPaneController::_loadPanel() {
    const std::string path = _plugInBundle ? _plugInBundle->pathForResource("Panel", "ui") : "";
    auto loaded = path.empty() ? foundation::Result<QWidget*>(foundation::Error{"Panel.ui is missing"})
                               : toolkit::UiLoader::load(path, nullptr, this);
    if (!loaded) foundation::log("### special toner pane: " + loaded.error());
    // Even after a failed load there is a widget to return, and awakeFromNib() still runs on it;
    // the code after the lookups tests the outlets for null.
    _View = loaded ? *loaded : new QWidget;
    awakeFromNib();
}

void SpecialTonerPaneController::awakeFromNib() {
    _tabView = toolkit::outlet<QTabWidget>(_View, "_tabView");
    _tabBasic = toolkit::outlet<QAbstractButton>(_View, "_tabBasic");
    _tabFront = toolkit::outlet<QAbstractButton>(_View, "_tabFront");
    _tabBack = toolkit::outlet<QAbstractButton>(_View, "_tabBack");
    // Both sides use the same outlet names apart from the suffix: with the side "Front" the box is
    // looked up as "_boxColorReplaceFront".
    for (ColorReplaceGroup* g : {&_front, &_back}) {
        const std::string side = g->side;
        g->tabViewColorSpace = toolkit::outlet<QTabWidget>(_View, "_tabViewColorSpace" + side);
        g->textFieldColorReplace = toolkit::outlet<QLabel>(_View, "_textFieldColorReplace" + side);
        g->boxColorReplace = toolkit::outlet<QWidget>(_View, "_boxColorReplace" + side);
    }

    const std::pair<QAbstractButton*, const char*> sections[] = {{_tabBasic, "Basic"}, {_tabFront, "Front"}, {_tabBack, "Back"}};
    for (const auto& [button, key] : sections) {
        if (!button) continue;
        // Without a bundle the key itself becomes the title.
        const QString title = QString::fromStdString(_plugInBundle ? foundation::localized(*_plugInBundle, key) : key);
        button->setText(title);
        // A section button's tag is the index of its page, here and in clickedFakeTabButton(). A
        // tag beyond the last page renames nothing.
        if (_tabView && toolkit::tagOf(button) < _tabView->count()) _tabView->setTabText(toolkit::tagOf(button), title);
    }
    for (const ColorReplaceGroup* g : {&_front, &_back})
        if (g->textFieldColorReplace && _plugInBundle)
            g->textFieldColorReplace->setText(QString::fromStdString(foundation::localized(*_plugInBundle, "ColorReplace")));

    // A fresh list has to exist before _bindControls(), which passes its address on, and the
    // hiding after that finds its controls in this list.
    _ppspuiList.emplace();
    _bindControls();
    _hideColorReplaceGroup(_front);
    _hideColorReplaceGroup(_back);
}

// Binds the pane's option views to the UI description the manager names,
// else the bundle's own; without a readable description they stay unbound.
void SpecialTonerPaneController::_bindControls() {
    // Both are needed: the callback object supplies and binds the controls, the bundle supplies
    // the fallback description.
    if (!_pluginCallbackObject || !_plugInBundle) return;
    std::string path = _pluginCallbackObject->getUIFilePath();
    if (path.empty()) path = UIDescription::pathForBundle(*_plugInBundle);
    std::vector<PPSPUI*> controls = _pluginCallbackObject->getPPSPUIControls(_View);
    // Nothing to bind, so the description is not read at all.
    if (controls.empty()) return;
    // The local shared pointer keeps the description alive while its dictionary is in use by the
    // call below.
    std::shared_ptr<const UIDescription> description = UIDescription::sharedForFile(path);
    _pluginCallbackObject->setupPPSPUIControls(controls, &description->dictionary(), &*_ppspuiList, _plugInBundle);
}

// The colour-replacement group is not offered: nothing in the pane shows it again.
void SpecialTonerPaneController::_hideColorReplaceGroup(const ColorReplaceGroup& group) {
    const std::string side = group.side;
    auto hide = [](QWidget* w) {
        if (w) w->hide();
    };
    // ppsp() logs a key that has no control, and the control is then skipped. QWidget::hide() is
    // called by its qualified name, so the base version runs even if PPSPUI has a hide() of its
    // own.
    auto hideControl = [this](const std::string& key) {
        if (PPSPUI* c = ppsp(key)) {
            c->setHidden(true);
            c->QWidget::hide();
        }
    };
    hide(group.boxColorReplace);
    hide(group.textFieldColorReplace);
    hideControl("SpTonerColorReplaceTolerance" + side);
    hide(group.tabViewColorSpace);
    hideControl("SpTonerColorReplaceSpace" + side);
    hideControl("SpTonerColorReplace" + side);
}

// Runs once the outlets are known: prepares the section tabs and connects the notifications to the
// handlers. Each side gets its colour group and its own buttons, and each button name is tied to a
// single handler.
void SpecialTonerPaneController::_postBuildUi() {
    setTabless(_tabView);
    if (_tabBasic) clickedFakeTabButton(_tabBasic);
    _setUpColorReplaceGroup(_front, &SpecialTonerPaneController::selectTabViewColorSpaceFront,
                            &SpecialTonerPaneController::changeBoxColorReplaceFront);
    _observeButton("SpTonerPatternNameFront", &SpecialTonerPaneController::clickedSpTonerPatternNameFrontButton);
    _observeButton("ImpSpTonerPatternNameFront", &SpecialTonerPaneController::clickedImpSpTonerPatternNameFrontButton);
    _observeButton("SpTonerCalibrationFront", &SpecialTonerPaneController::clickedSpTonerCalibrationFrontButton);
    _observeButton("SpTonerCalibrationBack", &SpecialTonerPaneController::clickedSpTonerCalibrationBackButton);
    _observeButton("SpTonerPlateReplaceSpotNameFront",
                   &SpecialTonerPaneController::clickedSpTonerPlateReplaceSpotNameFrontButton);
    _setUpColorReplaceGroup(_back, &SpecialTonerPaneController::selectTabViewColorSpaceBack,
                            &SpecialTonerPaneController::changeBoxColorReplaceBack);
    _observeButton("SpTonerPatternNameBack", &SpecialTonerPaneController::clickedSpTonerPatternNameBackButton);
    _observeButton("ImpSpTonerPatternNameBack", &SpecialTonerPaneController::clickedImpSpTonerPatternNameBackButton);
    _observeButton("SpTonerPlateReplaceSpotNameBack",
                   &SpecialTonerPaneController::clickedSpTonerPlateReplaceSpotNameBackButton);
}

// Prepares one side's colour group and keeps it in step with the stored values. The two member
// functions passed in are that side's handlers, so the same code serves front and back.
void SpecialTonerPaneController::_setUpColorReplaceGroup(ColorReplaceGroup& group, Action space, Action box) {
    setTabless(group.tabViewColorSpace);
    // Page 0 is the one for "Rgb" in _selectTabViewColorSpace(); it stays until a stored space
    // says otherwise.
    if (group.tabViewColorSpace) group.tabViewColorSpace->setCurrentIndex(0);
    swatch::setBorderless(group.boxColorReplace);
    const std::vector<std::string> keys = colorKeys(group.side);
    // Only this panel's store: a panel beside it finishes changes of the same names.
    const void* store = _pluginCallbackObject ? _pluginCallbackObject->notificationSender() : nullptr;
    // One observation per name: the space key switches the colour-space view
    // first and then recolours, as its two observations would.
    _observations.push_back(NotifyUnit::addObserver(
        [this, space, box](const foundation::Notification&) {
            (this->*space)(nullptr);
            (this->*box)(nullptr);
        },
        "ValueChangFinished_" + keys.front(), store));
    // Starts at 1 because the space key was registered above. The seven component keys only
    // recolour the box, since a new component value does not change the page.
    for (size_t i = 1; i < keys.size(); ++i)
        _observations.push_back(NotifyUnit::addObserver(
            [this, box](const foundation::Notification&) { (this->*box)(nullptr); }, "ValueChangFinished_" + keys[i],
            store));
}

// Calls the action when "<keyword>_Button" is posted: the keyword "SpTonerPatternNameFront"
// listens for "SpTonerPatternNameFront_Button". The action gets a null sender, so a handler
// connected here must not depend on it.
void SpecialTonerPaneController::_observeButton(const std::string& keyword, Action action) {
    // The buttons of this pane's own view (or a post with no sender), not those of a panel beside it.
    auto ownView = [this](const void* sender) {
        // A post without a sender is accepted, with or without a view; a post that has a sender is
        // refused while there is no view to compare it with.
        if (!sender || !_View) return !sender;
        if (sender == _View.data()) return true;
        // The children are collected at each post, so controls added to the view after the
        // registration are recognised too.
        const auto views = _View->findChildren<QObject*>();
        return std::find(views.begin(), views.end(), sender) != views.end();
    };
    _observations.push_back(NotifyUnit::addObserver(
        [this, action](const foundation::Notification&) { (this->*action)(nullptr); }, keyword + "_Button",
        foundation::SenderFilter{ownView}));
}

// Brings page and colour box of both sides in line with the stored values, without waiting for a
// change notification.
void SpecialTonerPaneController::willShow() {
    selectTabViewColorSpaceFront();
    changeBoxColorReplaceFront();
    selectTabViewColorSpaceBack();
    changeBoxColorReplaceBack();
}

// Makes three checkable buttons act as tabs. Qt toggles a checkable button before it reports the
// click, so a pressed button that is now unchecked was the active one and is switched back on. A
// button that is checked shows its page and unchecks the other two. A call from code follows the
// same rule: the page changes only if the button is already checked.
void SpecialTonerPaneController::clickedFakeTabButton(QObject* sender) {
    auto* pressed = qobject_cast<QAbstractButton*>(sender);
    // A sender that is no button, null included, is ignored.
    if (!_View || !pressed) return;
    // The section already shown was pressed: it stays on.
    if (!pressed->isChecked()) {
        pressed->setChecked(true);
        return;
    }
    for (QAbstractButton* button : {_tabBasic, _tabFront, _tabBack}) {
        if (!button) continue;
        if (button == pressed) {
            if (_tabView) _tabView->setCurrentIndex(toolkit::tagOf(button));
        } else {
            button->setChecked(false);
        }
    }
}

std::string SpecialTonerPaneController::_text(const std::string& key) const {
    // No callback object and an option without a value both read as empty text, which matches
    // neither colour space.
    return _pluginCallbackObject ? _pluginCallbackObject->getStringValueFromKey(key).value_or("") : "";
}

// Component values as numbers; a text that is not a number counts as 0.
double SpecialTonerPaneController::_number(const std::string& key) const {
    return foundation::textDoubleValue(_text(key));
}

// Shows page 0 for "Rgb" and page 1 for "Cmyk". Any other value, empty included, leaves the
// current page, whereas _changeBoxColorReplace() passes on an invalid colour in that case.
void SpecialTonerPaneController::_selectTabViewColorSpace(const ColorReplaceGroup& group) {
    if (!_View || !group.tabViewColorSpace) return;
    const std::string space = _text(std::string("SpTonerColorReplaceSpace") + group.side);
    if (space == "Rgb") group.tabViewColorSpace->setCurrentIndex(0);
    else if (space == "Cmyk") group.tabViewColorSpace->setCurrentIndex(1);
}

void SpecialTonerPaneController::_changeBoxColorReplace(const ColorReplaceGroup& group) {
    if (!_View || !group.boxColorReplace) return;
    const std::string side = group.side;
    // With the side "Front", component("Red") reads "SpTonerColorReplaceRedFront". Only the
    // components of the active space are read; the values of the other space have no effect on the
    // box.
    auto component = [&](const char* name) { return _number(std::string("SpTonerColorReplace") + name + side); };
    const std::string space = _text("SpTonerColorReplaceSpace" + side);
    QColor color;  // no fill for any other space
    if (space == "Rgb") color = swatch::deviceRgb(component("Red"), component("Green"), component("Blue"));
    else if (space == "Cmyk")
        color = swatch::deviceCmyk(component("Cyan"), component("Magenta"), component("Yellow"), component("Black"));
    swatch::fill(group.boxColorReplace, color);
}

void SpecialTonerPaneController::selectTabViewColorSpaceFront(QObject*) { _selectTabViewColorSpace(_front); }
void SpecialTonerPaneController::selectTabViewColorSpaceBack(QObject*) { _selectTabViewColorSpace(_back); }
void SpecialTonerPaneController::changeBoxColorReplaceFront(QObject*) { _changeBoxColorReplace(_front); }
void SpecialTonerPaneController::changeBoxColorReplaceBack(QObject*) { _changeBoxColorReplace(_back); }

PPSPUI* SpecialTonerPaneController::ppsp(const std::string& key) {
    // Before the list exists, each key counts as not found and is logged, so callers need just the
    // one null test.
    PPSPUI* control = _ppspuiList ? _ppspuiList->find(key) : nullptr;
    if (!control) foundation::log("###component error");
    return control;
}

// ---- Dialogs ---------------------------------------------------------------

SelectWindowController* SpecialTonerPaneController::_selectWindow(std::unique_ptr<SelectWindowController>& field,
                                                                  const char* initial, const char* operation) {
    // Made once per field and reused, so the dialog keeps its fetched list from one run to the
    // next. The initial element and the operation matter only on the first call.
    if (!field) {
        field = std::make_unique<SelectWindowController>();
        foundation::Array list;
        // A null initial gives an empty list and thus a plain file dialog. Otherwise the text
        // becomes the first element, which SelectWindowController reads as the calibration type
        // when it contains "_CalibrationType".
        if (initial) list.emplace_back(initial);
        field->initializeWindow(list, _plugInBundle, _pluginCallbackObject, operation);
    }
    return field.get();
}

EditSpotColorPlateWindowController* SpecialTonerPaneController::_editWindow(
    std::unique_ptr<EditSpotColorPlateWindowController>& field) {
    // The front and back fields each get a dialog of their own, with the same list operation.
    if (!field)
        field = std::make_unique<EditSpotColorPlateWindowController>(_plugInBundle, _pluginCallbackObject,
                                                                     "getCmsSpotGetAllListData");
    return field.get();
}

SelectWindowController* SpecialTonerPaneController::spTonerPatternNameFrontWindow() {
    // The pattern dialogs share one list operation but not one window, so the list and selection
    // of one option do not show up in another.
    return _selectWindow(_spTonerPatternNameFrontWindow, nullptr, "getSpecialTonerFileListWithResourceSet");
}
SelectWindowController* SpecialTonerPaneController::impSpTonerPatternNameFrontWindow() {
    return _selectWindow(_impSpTonerPatternNameFrontWindow, nullptr, "getSpecialTonerFileListWithResourceSet");
}
SelectWindowController* SpecialTonerPaneController::spTonerCalibrationFrontWindow() {
    // This marker makes the dialog keep files whose calibration type contains "1" when it is
    // updated.
    return _selectWindow(_spTonerCalibrationFrontWindow, "_CalibrationType_spTonerFront", "getCalibFileList");
}
SelectWindowController* SpecialTonerPaneController::spTonerCalibrationBackWindow() {
    // This marker makes the dialog keep files whose calibration type contains "2" when it is
    // updated.
    return _selectWindow(_spTonerCalibrationBackWindow, "_CalibrationType_spTonerBack", "getCalibFileList");
}
EditSpotColorPlateWindowController* SpecialTonerPaneController::spTonerPlateReplaceSpotNameFrontWindow() {
    return _editWindow(_spTonerPlateReplaceSpotNameFrontWindow);
}
SelectWindowController* SpecialTonerPaneController::spTonerPatternNameBackWindow() {
    return _selectWindow(_spTonerPatternNameBackWindow, nullptr, "getSpecialTonerFileListWithResourceSet");
}
SelectWindowController* SpecialTonerPaneController::impSpTonerPatternNameBackWindow() {
    return _selectWindow(_impSpTonerPatternNameBackWindow, nullptr, "getSpecialTonerFileListWithResourceSet");
}
EditSpotColorPlateWindowController* SpecialTonerPaneController::spTonerPlateReplaceSpotNameBackWindow() {
    return _editWindow(_spTonerPlateReplaceSpotNameBackWindow);
}

// Only OK (code 1) writes the choice; any other end leaves the option as it was.
void SpecialTonerPaneController::_runSelectWindow(SelectWindowController* dialog, const std::string& key) {
    // The dialog runs before the callback object is tested, so it is shown even when there is
    // nowhere to store the result.
    if (dialog->runModal() != toolkit::ModalResponseOK || !_pluginCallbackObject) return;
    // Read after the run: the window is hidden by then, but its table still holds the selection.
    if (auto file = dialog->selectedFile()) _pluginCallbackObject->setStringValue(*file, key);
}

void SpecialTonerPaneController::_runEditWindow(EditSpotColorPlateWindowController* dialog, const std::string& key) {
    // The dialog starts from the names now stored under the key.
    if (dialog->runModalWithSpotNames(_text(key)) != toolkit::ModalResponseOK || !_pluginCallbackObject) return;
    // The dialog's text replaces the whole option, so it has to include the earlier names that are
    // to be kept.
    _pluginCallbackObject->setStringValue(dialog->spotNames(), key);
}

void SpecialTonerPaneController::clickedSpTonerPatternNameFrontButton(QObject*) {
    // The key names both the button and the option: "SpTonerPatternNameFront_Button" leads here,
    // and the chosen file is stored under "SpTonerPatternNameFront". The other handlers pair their
    // names the same way, so a renamed key has to change here and in _postBuildUi().
    _runSelectWindow(spTonerPatternNameFrontWindow(), "SpTonerPatternNameFront");
}
void SpecialTonerPaneController::clickedImpSpTonerPatternNameFrontButton(QObject*) {
    _runSelectWindow(impSpTonerPatternNameFrontWindow(), "ImpSpTonerPatternNameFront");
}
void SpecialTonerPaneController::clickedSpTonerCalibrationFrontButton(QObject*) {
    _runSelectWindow(spTonerCalibrationFrontWindow(), "SpTonerCalibrationFront");
}
void SpecialTonerPaneController::clickedSpTonerCalibrationBackButton(QObject*) {
    _runSelectWindow(spTonerCalibrationBackWindow(), "SpTonerCalibrationBack");
}
void SpecialTonerPaneController::clickedSpTonerPlateReplaceSpotNameFrontButton(QObject*) {
    // Takes the edit dialog because this option holds a text of spot names that is edited, not a
    // single file name.
    _runEditWindow(spTonerPlateReplaceSpotNameFrontWindow(), "SpTonerPlateReplaceSpotNameFront");
}
void SpecialTonerPaneController::clickedSpTonerPatternNameBackButton(QObject*) {
    _runSelectWindow(spTonerPatternNameBackWindow(), "SpTonerPatternNameBack");
}
void SpecialTonerPaneController::clickedImpSpTonerPatternNameBackButton(QObject*) {
    _runSelectWindow(impSpTonerPatternNameBackWindow(), "ImpSpTonerPatternNameBack");
}
void SpecialTonerPaneController::clickedSpTonerPlateReplaceSpotNameBackButton(QObject*) {
    _runEditWindow(spTonerPlateReplaceSpotNameBackWindow(), "SpTonerPlateReplaceSpotNameBack");
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

// Stands after the namespace is closed, so the creating expression reaches the class through ppde.
PPDE_PRINCIPAL_CLASS(SpecialTonerPaneController, new ppde::SpecialTonerPaneController())
PPDE_PANE_PLUGIN_INTERFACE()
