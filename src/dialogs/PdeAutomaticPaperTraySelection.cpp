/*
 * Builds one modal window in two variants, automatic tray selection or bypass tray, from a layout
 * and a UI description. initializePanel has to come first: it loads the window, then initCtrl
 * hides every option view and _setUp binds, shows and registers the ones the mode needs.
 * Registered controls live in _controlList, through which the later methods fill, read and restore
 * them. clickButtonClose commits a pending edit, tells the caller and ends the modal run.
 */
#include "dialogs/PdeAutomaticPaperTraySelection.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "foundation/LocalizedString.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

namespace {

// The two literals join into one key of six parts. It is looked up in the description and, after
// "_ppsp_", as the name of a view in the layout, so it must match both exactly.
const char* const kBypassPaperType =
    "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
    "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";

// Falls back to the key itself when there is no translation.
std::string localized(const std::string& key) { return BSLocalizedString(key).value_or(key); }

}  // namespace

PdeAutomaticPaperTraySelection::PdeAutomaticPaperTraySelection() = default;

PdeAutomaticPaperTraySelection::~PdeAutomaticPaperTraySelection() {
    // The window is created without a parent, so nothing in Qt's object tree deletes it. The
    // QPointer reads null if it has already been destroyed, which prevents a second delete.
    if (_window) delete _window.data();
}

bool PdeAutomaticPaperTraySelection::initializePanel(std::shared_ptr<foundation::Bundle> bundle, bool bypassFlag,
                                                     PanePlugInCallbackProtocol* callback) {
    _plugInBundle = std::move(bundle);
    _bypassFlag = bypassFlag;
    // A path from the callback wins; the bundle's UI.plist is used only when the callback is null
    // or gives an empty path.
    _uiFilePath = callback ? callback->getUIFilePath() : std::string();
    if (_uiFilePath.empty() && _plugInBundle) _uiFilePath = _plugInBundle->pathForResource("UI", "plist");
    std::string layout = _plugInBundle ? _plugInBundle->pathForResource("AutomaticPaperTraySelection", "ui") : "";
    auto loaded = layout.empty() ? foundation::Result<QWidget*>(foundation::Error{"AutomaticPaperTraySelection.ui is missing"})
                                 : toolkit::UiLoader::load(layout, nullptr, this);
    if (!loaded) {
        foundation::log("### tray selection window: " + loaded.error());
        // An empty window stands in, so window() stays non-null after a failed load.
        _window = new QWidget;
        return false;
    }
    _window = *loaded;
    _separator = toolkit::outlet<QWidget>(_window, "_separator");
    _close = toolkit::outlet<QWidget>(_window, "_close");
    initCtrl();
    return true;
}

// The bundle's own description is parsed once for the process; another file is read here.
std::shared_ptr<const UIDescription> PdeAutomaticPaperTraySelection::_uiDescription() const {
    if (_plugInBundle && UIDescription::pathForBundle(*_plugInBundle) == _uiFilePath)
        return UIDescription::sharedForBundle(*_plugInBundle);
    // An unreadable file gives an empty description: _setUp then finds no key and every option
    // view stays hidden.
    auto read = UIDescription::readFile(_uiFilePath);
    return std::make_shared<const UIDescription>(read ? std::move(*read) : UIDescription());
}

void PdeAutomaticPaperTraySelection::initCtrl() {
    // Kept in a local for the whole call because `ui` refers to the dictionary inside it.
    std::shared_ptr<const UIDescription> description = _uiDescription();
    const Dictionary& ui = description->dictionary();
    // Every view of the layout starts hidden; the mode shows the ones it sets up.
    for (PPSPUI* view : _window->findChildren<PPSPUI*>()) view->QWidget::setHidden(true);
    if (_bypassFlag) _initCtrlBypass(ui);
    else _initCtrlAutomatic(ui);
    if (auto* close = qobject_cast<QPushButton*>(_close)) close->setText(QString::fromStdString(localized("close")));
}

bool PdeAutomaticPaperTraySelection::_setUp(const Dictionary& ui, const std::string& key) {
    const Value* description = ui.find(key);
    PPSPUI* view = toolkit::outlet<PPSPUI>(_window, "_ppsp_" + key);
    // Tested before anything is changed, so a false return leaves the view hidden and
    // unregistered.
    if (!description || !description->isDictionary() || !view) return false;
    view->setControlDictionary(*description->dictionary(), _plugInBundle);
    view->updateControl();
    // The qualified call reaches QWidget's own setHidden rather than one PPSPUI might declare.
    view->QWidget::setHidden(false);
    _controlList.set(key, view);
    return true;
}

void PdeAutomaticPaperTraySelection::_initCtrlAutomatic(const Dictionary& ui) {
    // The description decides which paper type control is used; _paperTypeControl later looks for
    // the two in the same order.
    _setUp(ui, ui.contains("PaperType_MediaTypeTabbed") ? "PaperType_MediaTypeTabbed" : "PaperTypeD");
    if (ui.contains("PaperTypeCustomName")) _setUp(ui, "PaperTypeCustomName");
    _setUp(ui, "MediaTypeSequence");
    _setUp(ui, "PaperColor");
    if (ui.contains("PaperColorCustomName")) _setUp(ui, "PaperColorCustomName");
    _setUp(ui, ui.contains("MediaTypeWeightValue") ? "MediaTypeWeightValue" : "MediaTypeWeight");
    bool anyMedia = false;
    // _setUp stands left of the || on purpose. With anyMedia first, the first success would
    // short-circuit the rest and leave the remaining media controls hidden.
    for (const char* key : {"MediaTypeCoatingMaterial", "MediaTypeDrilled", "MediaTypeGlossFine", "MediaTypePreprinted"})
        if (ui.contains(key)) anyMedia = _setUp(ui, key) || anyMedia;
    _window->setWindowTitle(QString::fromStdString(localized("AutomaticWindowTitle")));
    if (!anyMedia) _resizeWindow();
}

void PdeAutomaticPaperTraySelection::_initCtrlBypass(const Dictionary& ui) {
    for (const char* key : {kBypassPaperType, "MediaTypeSequenceBypass", "PaperColorBypass", "MediaTypeWeightBypass"})
        _setUp(ui, key);
    _window->setWindowTitle(QString::fromStdString(localized("BypassWindowTitle")));
    _resizeWindow();
}

// The layout keeps the paper controls in its left half, so the window can
// drop the right half when it has no media controls to show there.
void PdeAutomaticPaperTraySelection::_resizeWindow() {
    // Integer halves plus a margin: a separator 560 wide becomes 296, and a window 600 wide
    // becomes 332. Each call halves the current width again, so it must run once per loaded
    // window.
    if (_separator) _separator->resize(_separator->width() / 2 + 16, _separator->height());
    int width = _window->width() / 2 + 32;
    _window->setFixedWidth(width);
    _window->update();
}

PPSPUI* PdeAutomaticPaperTraySelection::_paperTypeControl() const {
    if (_bypassFlag) return _controlList.find(kBypassPaperType);
    if (PPSPUI* tabbed = _controlList.find("PaperType_MediaTypeTabbed")) return tabbed;
    return _controlList.find("PaperTypeD");
}

void PdeAutomaticPaperTraySelection::setPaperTypeCustomList(const Value& list) {
    PPSPUI* control = _bypassFlag ? _controlList.find(kBypassPaperType) : _controlList.find("PaperTypeD");
    if (!control) return;
    std::vector<PopupItem> items;
    for (const auto& entry : list.arrayOr()) {
        const foundation::Array& pair = entry.arrayOr();
        // Entries that are not at least two strings are skipped, without rejecting the rest of the
        // list.
        if (pair.size() < 2 || !pair[0].isString() || !pair[1].isString()) continue;
        items.push_back({*pair[0].string(), *pair[1].string()});
    }
    // With no usable entry the menu stays untouched.
    if (items.empty()) return;
    // Read before the items are added and set again afterwards, so that the addition cannot change
    // the user's choice.
    std::optional<std::string> selected = control->getStringValue();
    control->addPopupButtonArray(items);
    if (selected) control->setStringValue(*selected);
}

void PdeAutomaticPaperTraySelection::modalWindow(std::function<void()> didEnd) {
    _parentDidEnd = std::move(didEnd);
    // Sends the popup's action as if the user had just chosen, so whatever depends on the paper
    // type is brought up to date before the window appears.
    if (PPSPUI* paperType = _paperTypeControl(); paperType && paperType->popupButton())
        toolkit::sendAction(paperType->popupButton());
    if (PPSPUI* customColor = _controlList.find("PaperColorCustomName")) {
        PPSPUI* color = _controlList.find("PaperColor");
        // The custom colour name can be edited only while the colour control exists and holds
        // "StkCustom".
        customColor->setEnabled(color && color->getStringValue() == "StkCustom");
    }
    toolkit::presenter().runModal(_window);
}

void PdeAutomaticPaperTraySelection::clickButtonClose(QObject* sender) {
    // A field being edited commits its text before the window goes.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()); field && _window->isAncestorOf(field))
        toolkit::sendAction(field);
    for (const auto& [key, control] : _controlList)
        if (control && control->text()) control->getStringValue();
    _window->hide();
    // At this point the window is hidden but its controls still hold the final values, so the
    // callback can read them. The modal run is stopped only after the callback returns.
    if (_parentDidEnd) _parentDidEnd();
    _window->close();
    toolkit::presenter().stopModal(toolkit::ModalResponseStop);
}

Dictionary PdeAutomaticPaperTraySelection::getTextFieldStringDictionary() {
    Dictionary texts;
    // A control that is not registered, or has no value, gives an empty text.
    auto textOf = [this](const char* key) -> std::string {
        PPSPUI* c = _controlList.find(key);
        return c ? c->getStringValue().value_or("") : std::string();
    };
    if (_bypassFlag) {
        texts.set("MediaTypeSequenceBypass", textOf("MediaTypeSequenceBypass"));
        return texts;
    }
    // Optional keys are added only when their control is registered, so writeValues does not write
    // empty entries for controls this window lacks. "MediaTypeSequence" is added in either case.
    if (_controlList.find("PaperTypeCustomName")) texts.set("PaperTypeCustomName", textOf("PaperTypeCustomName"));
    texts.set("MediaTypeSequence", textOf("MediaTypeSequence"));
    if (_controlList.find("PaperColorCustomName")) texts.set("PaperColorCustomName", textOf("PaperColorCustomName"));
    for (const char* key : {"MediaTypeWeightValue", "MediaTypePreprinted", "MediaTypeCoatingMaterial", "MediaTypeDrilled"})
        if (_controlList.find(key)) texts.set(key, textOf(key));
    return texts;
}

void PdeAutomaticPaperTraySelection::writeValues(Dictionary& options) {
    const Dictionary texts = getTextFieldStringDictionary();
    // Replaces these keys only; the other options in the dictionary stay.
    for (const auto& [key, value] : texts) options.set(key, value);
}

void PdeAutomaticPaperTraySelection::readValues(const Dictionary& options) {
    // A control keeps what it shows when the options hold no string under its key.
    for (const auto& [key, control] : _controlList)
        if (const Value* v = options.find(key); control && v && v->isString()) control->setStringValue(*v->string());
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
