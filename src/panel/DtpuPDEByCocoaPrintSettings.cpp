// The panel's one access to the job's print settings and the host's PPD:
// entries, PPD choices, gathering and restoring the options, the host's own
// copies, collate and duplex controls, and the server data sets in the PPD.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "foundation/SecretText.h"
#include "foundation/TextEncoding.h"
#include "host/PrintSettings.h"
#include "options/EncDec.h"
#include "options/OptionValues.h"
#include "options/PpdFileExt.h"
#include "options/PrintOptionConverter.h"
#include "panel/DtpuPDEByCocoa.h"
#include "panel/TicketValueEscaping.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "serverdata/ServerDataReader.h"
#include "toolkit/PopupButton.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;
using foundation::Value;

namespace {

// Sets the panel's own entries apart from keys written bare: "JobName" is stored under this prefix
// followed by "JobName", while setNWInputSlot uses its key as it stands.
constexpr const char* kCustomKeyPrefix = "jp.co.halvern.print.PrintSettingsTicket.";

std::string customKey(const std::string& key) { return kCustomKeyPrefix + key; }

// An option value as the job carries it: booleans as "True" or "False".
std::optional<std::string> jobText(const Value& v) {
    if (v.isBool()) return std::string(v.boolValue() ? "True" : "False");
    if (v.isString()) return *v.string();
    // Numbers go out in their printed form. What is left, null included, has no text, and
    // _writeEachCanonicalOption skips such an option.
    if (v.isInteger() || v.isReal()) return v.description();
    return std::nullopt;
}

std::string statusText(int status) { return "the print settings answered " + std::to_string(status); }

}  // namespace

// ---- Entries ----------------------------------------------------------------------

int DtpuPDEByCocoa::_ticketGetString(const std::string& key, std::optional<std::string>& value) {
    // Cleared before anything can fail, so a caller that reuses one variable for several reads
    // does not keep the previous entry's text.
    value.reset();
    // With constraint handling off the callback is not touched, and reads and writes alike answer
    // kPMInvalidParameter.
    PrintSettings* settings = _useConstraintHandling ? _pdePluginCallbackObject->printSettings() : nullptr;
    if (!settings) return kPMInvalidParameter;
    Value stored;
    int status = settings->getValue(key, stored);
    if (status != kPMNoError) return status;
    // The text comes back still escaped, and kPMNoError can come with no text when the stored
    // value has none. Callers therefore test both the status and the value, and unescape for
    // themselves.
    value = jobText(stored);
    return kPMNoError;
}

int DtpuPDEByCocoa::_ticketSetString(const std::string& key, const std::optional<std::string>& value) {
    PrintSettings* settings = _useConstraintHandling ? _pdePluginCallbackObject->printSettings() : nullptr;
    if (!settings) return kPMInvalidParameter;
    // No value is written as a null Value, which is how an entry is cleared; an empty string would
    // be stored as a value instead.
    if (!value) return settings->setValue(key, Value());
    return settings->setValue(key, TicketValueEscaping::escape(*value));
}

int DtpuPDEByCocoa::_customTicketGetString(const std::string& key, std::optional<std::string>& value) {
    return _ticketGetString(customKey(key), value);
}

int DtpuPDEByCocoa::_customTicketSetString(const std::string& key, const std::optional<std::string>& value) {
    return _ticketSetString(customKey(key), value);
}

bool DtpuPDEByCocoa::_willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice) {
    if (!_useConstraintHandling) return false;
    return _pdePluginCallbackObject->willChangePPDOptionKeyValue(mainKeyword, choice);
}

bool DtpuPDEByCocoa::_isExistsInHostPpd(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword) {
    ppd_file_t* queue = _useConstraintHandling && _pdePluginCallbackObject ? _pdePluginCallbackObject->ppdFile() : nullptr;
    // Without a queue PPD from the host, the PPD known to the pane manager answers in its place.
    if (!queue) return _panePlugInMgr->isExistsInPpd(mainKeyword, optionKeyword);
    PpdFile ppd(queue);  // the host's handle, not owned here
    return optionKeyword ? ppd.isExists(mainKeyword, *optionKeyword) : ppd.isExists(mainKeyword);
}

// A choice the host's PPD offers is marked there, and the host refusing it
// fails the save. Any other goes into a custom entry, and where the option
// exists the panel's default (or, when the queue's PPD lacks that too, the
// queue's own default) is marked, so a queue set up with another version of
// the PPD still prints.
Result<bool> DtpuPDEByCocoa::_setValueToPpdDictionary(const std::string& mainKeyword, const std::string& optionKeyword) {
    if (_isExistsInHostPpd(mainKeyword, optionKeyword)) {
        // The mark has to succeed before the custom entry is cleared below; a refusal returns with
        // that entry untouched.
        if (!_willChangePPDOptionKeyValue(mainKeyword, optionKeyword))
            return Error{"the host did not mark " + mainKeyword + "=" + optionKeyword};
        std::optional<std::string> existing;
        // _restorePrintOptionToUi prefers a custom entry to the marked choice, so one left from an
        // earlier save would hide the choice just marked.
        if (_customTicketGetString(mainKeyword, existing) == kPMNoError) _customTicketSetString(mainKeyword, std::nullopt);
        return true;
    }
    int status = _customTicketSetString(mainKeyword, optionKeyword);
    if (status != kPMNoError) return Error{mainKeyword + " could not be written: " + statusText(status)};
    // Listed for the log only if the pane manager's PPD has the choice. Free text and other values
    // outside that PPD also travel as custom entries, but without being reported.
    if (_panePlugInMgr->isExistsInPpd(mainKeyword, optionKeyword))
        _choicesTheQueueLacks.push_back(mainKeyword + "=" + optionKeyword);
    if (_isExistsInHostPpd(mainKeyword, std::nullopt)) {
        std::optional<std::string> fallback = jobText(_defaultPrintOption[mainKeyword]);
        // Suppose the queue offers A and B and the job wants C. C is already in the custom entry;
        // a panel default of A gets marked, but a default of C is lacking here too, so the queue's
        // own default is looked up.
        if (!fallback || !_isExistsInHostPpd(mainKeyword, fallback)) {
            ppd_file_t* queue = _useConstraintHandling ? _pdePluginCallbackObject->ppdFile() : nullptr;
            fallback = queue ? PpdFile(queue).defaultChoice(mainKeyword) : std::nullopt;
        }
        if (fallback) _willChangePPDOptionKeyValue(mainKeyword, *fallback);
    }
    return true;
}

// ---- Gathering and restoring ----------------------------------------------------------

Result<bool> DtpuPDEByCocoa::_writeFixedEntries(const std::optional<std::string>& favorite) {
    std::pair<const char*, std::optional<std::string>> entries[] = {
        {"KQSpecificJobName", _specificJobNameValue},
        {"JobName", _escapedJobNameValue},
        {"FavoriteName", favorite && !favorite->empty() ? favorite : std::nullopt},
        {"ProfilePath", _selectedProfilePath},
    };
    for (const auto& [key, value] : entries) {
        // Without a favorite, or with an empty path, an earlier FavoriteName entry stays as it is.
        // The other three are written even without a value, which clears them.
        if (!value && std::string(key) == "FavoriteName") continue;
        int status = _customTicketSetString(key, value);
        if (status != kPMNoError) return Error{std::string(key) + " could not be written: " + statusText(status)};
    }
    return true;
}

// Puts every canonical option into the job; with `onlyChangedFrom`, only the
// options whose value differs (ignoring case) from the one kept there.
Result<bool> DtpuPDEByCocoa::_writeCanonicalOptions(const Dictionary canonical, const Dictionary* onlyChangedFrom) {
    // _setValueToPpdDictionary adds to this list during the run. It is emptied first so the log
    // names only this run's choices, and it is logged in one line even when the run stops on an
    // error.
    _choicesTheQueueLacks.clear();
    auto written = _writeEachCanonicalOption(canonical, onlyChangedFrom);
    if (!_choicesTheQueueLacks.empty()) {
        std::string names;
        for (const auto& choice : _choicesTheQueueLacks) names += (names.empty() ? "" : ", ") + choice;
        foundation::log("### the queue's PPD lacks " + names + ": sent as custom entries");
    }
    return written;
}

// Stops at the first option that cannot be written; the options before it stay written in the job.
Result<bool> DtpuPDEByCocoa::_writeEachCanonicalOption(const Dictionary& canonical, const Dictionary* onlyChangedFrom) {
    for (const auto& [key, value] : canonical) {
        std::optional<std::string> text = jobText(value);
        if (!text) continue;
        // Done before the comparison, so the text compared is the text that would be written.
        if (key == "UserName" && value.isString()) text = foundation::precomposed(*text);
        if (onlyChangedFrom) {
            // Both sides pass through jobText, so a boolean true matches the string "true" and is
            // skipped. An option with no text in the old set counts as changed and is written.
            auto old = jobText((*onlyChangedFrom)[key]);
            if (old && QString::fromStdString(*old).compare(QString::fromStdString(*text), Qt::CaseInsensitive) == 0)
                continue;
        }
        auto put = _setValueToPpdDictionary(key, *text);
        if (!put) return put;
    }
    return true;
}

// The conversion leaves a password the encoder could not take empty. A job
// written so would go out as a secure job with an empty password, so the
// save fails instead, naming the option; the panel keeps what was typed.
Result<bool> DtpuPDEByCocoa::_convertPrintOptionToCanonical() {
    // The conversion works in place, so this copy is needed both to see which passwords were
    // filled in and to put the options back on failure.
    const Dictionary typed = *_printOption;
    PrintOptionConverter::convertToCanonicalPpdKeyword(*_printOption, true);
    for (const char* key : foundation::passwordKeywords()) {
        // Present before and missing after means the encoding failed. A password that was never
        // filled in is missing on both sides and passes.
        if (!optionvalues::isPresent(typed, key) || optionvalues::isPresent(*_printOption, key)) continue;
        // The options are back in their internal form here, so callers return the error without
        // converting back.
        _printOption = typed;
        PPSPUI* control = _panePlugInMgr->ppspMgr().firstControl(key);
        // The message uses the label shown on the control, or the bare keyword when there is no
        // control or its label is empty.
        const std::string name = control && !control->mainKeywordText().empty() ? control->mainKeywordText() : key;
        const std::string reason = _localized(isEncDecLoaded() ? "The encoder refused it" : "No encoder is loaded");
        return Error{foundation::formatText(_localized("Password cannot be encoded"), {name, reason})};
    }
    return true;
}

// Writes the whole job. The fixed entries go first, then the panes' values are collected into
// _printOption, converted to canonical keywords and written without a comparison set.
Result<bool> DtpuPDEByCocoa::_gatherPrintOptionFromUi() {
    auto fixed = _writeFixedEntries(_currentFavoritePath());
    if (!fixed) return fixed;
    _normalize(*_printOption);
    _gatherPrintOptionFromPanes();
    auto converted = _convertPrintOptionToCanonical();
    if (!converted) return converted;
    auto written = _writeCanonicalOptions(*_printOption, nullptr);
    // _printOption holds canonical keywords only between the two conversions. It is turned back
    // before the result is returned, so a failed write also leaves the panel with the internal
    // form.
    PrintOptionConverter::convertToInternalPpdKeyword(*_printOption);
    return written;
}

// Same path as _gatherPrintOptionFromUi, but only options that differ from _printOption_old are
// written.
Result<bool> DtpuPDEByCocoa::_gatherPrintOptionFromUi_Fast() {
    auto fixed = _writeFixedEntries(_currentFavoritePath());
    if (!fixed) return fixed;
    _normalize(*_printOption);
    _gatherPrintOptionFromPanes();
    Dictionary old = _printOption_old.value_or(Dictionary{});
    // The old options get the same conversion as the new ones, or keys and values would not line
    // up in the comparison. With no old options the set is empty, and every option that has text
    // is written.
    PrintOptionConverter::convertToCanonicalPpdKeyword(old, true);
    auto converted = _convertPrintOptionToCanonical();
    if (!converted) return converted;
    auto written = _writeCanonicalOptions(*_printOption, &old);
    PrintOptionConverter::convertToInternalPpdKeyword(*_printOption);
    return written;
}

void DtpuPDEByCocoa::_restorePrintOptionToUi() {
    PpdFileExt* ppd = _hostPpd();
    // The stored values are merged into a copy in canonical form, since the job's entries and the
    // PPD use those keywords. _printOption is replaced only after the copy is converted back.
    Dictionary canonical = *_printOption;
    PrintOptionConverter::convertToCanonicalPpdKeyword(canonical, true);
    // Only options already in the panel's set are looked up; one with neither a custom entry nor a
    // marked choice keeps its present value.
    for (auto& [key, value] : canonical) {
        std::optional<std::string> stored;
        if (_customTicketGetString(key, stored) == kPMNoError && stored) {
            value = TicketValueEscaping::unescape(*stored);
        } else if (ppd) {
            Value marked = ppd->findMarkedChoice(key);
            if (!marked.isNull()) value = marked;
        }
    }
    PrintOptionConverter::convertToInternalPpdKeyword(canonical);
    _printOption = std::move(canonical);
    _applyPrintOptionToAllPanes();

    std::optional<std::string> text;
    if (_customTicketGetString("KQSpecificJobName", text) == kPMNoError && text)
        _specificJobNameValue = TicketValueEscaping::unescape(*text);
    if (_customTicketGetString("JobName", text) == kPMNoError && text) {
        _escapedJobNameValue = TicketValueEscaping::unescape(*text);
        _jobNameValue = _escapedJobNameValue;
    }
    if (_customTicketGetString("FavoriteName", text) == kPMNoError && text && !text->empty() && _Favorite) {
        int index = toolkit::indexOfItemWithRepresentedObject(_Favorite, Value(TicketValueEscaping::unescape(*text)));
        // A favorite that is not in the pop-up gives a negative index, and the current selection
        // stays.
        if (index >= 0) {
            toolkit::selectItemAtIndex(_Favorite, index);
            selectFavorite(_Favorite);
        }
    }
    if (_customTicketGetString("ProfilePath", text) == kPMNoError && text)
        _selectedProfilePath = TicketValueEscaping::unescape(*text);
    _updateJobNameUI();
    _updatePaneFromModel();
    _checkDifferenceFromCurrentFavorite(true);
}

PpdFileExt* DtpuPDEByCocoa::_hostPpd() {
    // Built on first use and kept. While the host has no PPD this returns null and tries again at
    // the next call.
    if (!_ppdFile && _pdePluginCallbackObject && _pdePluginCallbackObject->ppdFile())
        _ppdFile = std::make_unique<PpdFileExt>(_pdePluginCallbackObject->ppdFile());
    return _ppdFile.get();
}

ServerDataReader::DataBuffer DtpuPDEByCocoa::ppdxReadData(const std::string& name, size_t& size) {
    // Set before the checks, so a caller sees zero bytes together with the null buffer.
    size = 0;
    ppd_file_t* ppd = _pdePluginCallbackObject ? _pdePluginCallbackObject->ppdFile() : nullptr;
    if (!ppd || name.empty()) return nullptr;
    return ServerDataReader::ppdxReadData(ppd, name, size);
}

// ---- The host's own controls -----------------------------------------------------------

QWidget* DtpuPDEByCocoa::getCocoaPDEsControl(const std::string& key) {
    QWidget* window = _pdePluginCallbackObject ? _pdePluginCallbackObject->hostWindow() : nullptr;
    if (!window) return nullptr;
    const char* action = key == "Collate"     ? "collatedSelected:"
                         : key == "Duplex"    ? "twoSidedSelected:"
                         : key == "NumCopies" ? "copiesChanged:"
                                              : nullptr;
    // Keys other than these three have no host control.
    if (!action) return nullptr;
    // The host's controls are known by their actions: a dialog has other
    // fields and check boxes besides them.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (_View && (w == _View || _View->isAncestorOf(w))) continue;  // our own controls are not the host's
        // The type is tested along with the action because callers cast the result to a line edit
        // or a button.
        const bool kind = key == "NumCopies" ? qobject_cast<QLineEdit*>(w) != nullptr : qobject_cast<QAbstractButton*>(w) != nullptr;
        if (kind && toolkit::actionOf(w) == action) return w;
    }
    return nullptr;
}

void DtpuPDEByCocoa::setCopies(const std::string& copies) {
    if (_isHiddenNumCopies) return;
    auto* field = qobject_cast<QLineEdit*>(getCocoaPDEsControl("NumCopies"));
    if (!field) return;
    field->setText(QString::fromStdString(copies));
    // The new text is followed by the field's action, so the host gets to act on the number as
    // well as show it.
    toolkit::sendAction(field);
}

std::optional<std::string> DtpuPDEByCocoa::getCopies() {
    if (_isHiddenNumCopies) return std::nullopt;
    auto* field = qobject_cast<QLineEdit*>(getCocoaPDEsControl("NumCopies"));
    if (!field) return std::nullopt;
    // The text is normalized through an integer: "03" gives "3", and text that is not a number
    // gives "0".
    return std::to_string(field->text().toInt());
}

void DtpuPDEByCocoa::setCollate(bool on) {
    if (_isHiddenCollate) return;
    // The settings are written even when the dialog has no collate box. getCollate reads them
    // rather than the box.
    if (PrintSettings* settings = _pdePluginCallbackObject ? _pdePluginCallbackObject->printSettings() : nullptr)
        settings->setCollate(on);
    if (auto* box = qobject_cast<QAbstractButton*>(getCocoaPDEsControl("Collate"))) {
        box->setChecked(on);
        toolkit::sendAction(box);
    }
}

std::optional<std::string> DtpuPDEByCocoa::getCollate() {
    if (_isHiddenCollate) return std::nullopt;
    PrintSettings* settings = _pdePluginCallbackObject ? _pdePluginCallbackObject->printSettings() : nullptr;
    if (!settings) return std::nullopt;
    return std::string(settings->collate() ? "True" : "False");
}

void DtpuPDEByCocoa::setDuplex(const std::string& duplexMode) {
    if (_isHiddenDuplex) return;
    // A mode outside the three named ones, "None" included, becomes kPMDuplexNone.
    int mode = duplexMode == "DuplexNoTumble" ? kPMDuplexNoTumble
             : duplexMode == "DuplexTumble"   ? kPMDuplexTumble
             : duplexMode == "SimplexTumble"  ? kPMSimplexTumble
                                              : kPMDuplexNone;
    auto* box = qobject_cast<QAbstractButton*>(getCocoaPDEsControl("Duplex"));
    // Without the host's check box the settings are left alone too, unlike in setCollate.
    if (!box) return;
    box->setChecked(mode != kPMDuplexNone);
    toolkit::sendAction(box);
    // The box can say only on or off. The exact mode is written after its action has run, so what
    // the host does on that action cannot replace it. A control is found only through a non-null
    // callback, so the pointer needs no test here.
    if (PrintSettings* settings = _pdePluginCallbackObject->printSettings()) settings->setDuplex(mode);
}

std::optional<std::string> DtpuPDEByCocoa::getDuplex() {
    if (_isHiddenDuplex) return std::nullopt;
    PrintSettings* settings = _pdePluginCallbackObject ? _pdePluginCallbackObject->printSettings() : nullptr;
    if (!settings) return std::nullopt;
    // Gives back the names setDuplex accepts, so "DuplexTumble" survives a round trip; any other
    // mode reads as "None".
    switch (settings->duplex()) {
    case kPMDuplexNoTumble: return std::string("DuplexNoTumble");
    case kPMDuplexTumble: return std::string("DuplexTumble");
    case kPMSimplexTumble: return std::string("SimplexTumble");
    default: return std::string("None");
    }
}

void DtpuPDEByCocoa::setNWInputSlot(const std::string& slot) {
    // Stored without the custom prefix and without escaping, and independent of
    // _useConstraintHandling.
    if (PrintSettings* settings = _pdePluginCallbackObject ? _pdePluginCallbackObject->printSettings() : nullptr)
        settings->setValue("NWInputSlot", slot);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
