/*
 * Lets the user pick a file from a table that the update button refetches. initializeWindow()
 * either takes entries from its initial list or reads a calibration type from it, and that type
 * then decides how lists are parsed and filtered. _currentList mirrors the table row by row: it is
 * replaced and the table reloaded together, and selectedFile() uses the selected row as its index.
 * stopModal() keeps the window open when OK is pressed without a selection.
 */
#include "specialtoner/SelectWindowController.h"

#include <QPushButton>
#include <QTableWidget>

#include "foundation/Log.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {
constexpr const char* kCalibrationType = "_CalibrationType";
}  // namespace

void SelectWindowController::initializeWindow(const foundation::Array& initialList,
                                              std::shared_ptr<foundation::Bundle> plugInBundle,
                                              PanePlugInCallbackProtocol* callbackObject,
                                              const std::string& callbackSelector) {
    // Comes first because _entriesOf() names the operation stored here in its log line.
    loadWindow("SelectWindow", std::move(plugInBundle), callbackObject, callbackSelector);
    _tableView = toolkit::outlet<QTableWidget>(window(), "_tableView");
    _ok = toolkit::outlet<QPushButton>(window(), "_ok");
    _cansel = toolkit::outlet<QPushButton>(window(), "_cansel");
    _updateButton = toolkit::outlet<QPushButton>(window(), "_updateButton");
    foundation::Array list = initialList;
    if (!list.empty()) {
        const std::string first = list.front().description();
        if (first.find(kCalibrationType) != std::string::npos) {
            _displayType = first;
            // The element is a marker and not a file, so the whole list is dropped and the dialog
            // opens with an empty table until the first update.
            list.clear();
        }
    }
    // _displayType has to be settled before this call, since it selects the parser. No filter is
    // needed: with a type set the list is empty here, and without one there is nothing to filter
    // by.
    _defaultList = _entriesOf(foundation::Value(list));
    _currentList = _defaultList;
    _reloadTable();
}

// Calibration lists carry the type as a fourth element; the other file lists
// need three. Entries shorter than that are left out.
SelectWindowController::Entries SelectWindowController::_entriesOf(const std::optional<foundation::Value>& list) const {
    Entries entries = _displayType ? ServerDataEntries::calibrationFiles(list) : ServerDataEntries::specialTonerFiles(list);
    // No list counts as 0 given, so a fetch that brings nothing is not logged as lost entries.
    const size_t given = list ? list->arrayOr().size() : 0;
    if (entries.size() < given)
        foundation::log("### " + _callbackSelector + ": " + std::to_string(given - entries.size()) +
                        " entries too short or not texts, left out");
    return entries;
}

// "Contains", not equality: a type "12" belongs to both sides.
SelectWindowController::Entries SelectWindowController::_filtered(Entries list) const {
    if (!_displayType) return list;
    std::string wanted;
    // Front keeps types containing "1", back "2" and cmyk "0": a type "10" shows up for front and
    // cmyk but not for back. A display type that matches none of the three names leaves the list
    // unfiltered.
    if (_displayType->find("_CalibrationType_spTonerFront") != std::string::npos) wanted = "1";
    else if (_displayType->find("_CalibrationType_spTonerBack") != std::string::npos) wanted = "2";
    else if (_displayType->find("_CalibrationType_cmyk") != std::string::npos) wanted = "0";
    else return list;
    Entries kept;
    for (auto& e : list)
        if (e.calibrationType.find(wanted) != std::string::npos) kept.push_back(std::move(e));
    return kept;
}

int SelectWindowController::runModal(QObject*) {
    if (_ok) _ok->setText(QString::fromStdString(text("LABEL_OK")));
    if (_cansel) _cansel->setText(QString::fromStdString(text("LABEL_CANCEL")));
    if (_updateButton) _updateButton->setText(QString::fromStdString(text("LABEL_UPDATING_LIST")));
    table::setHeader(_tableView, "name", text("LABEL_NAME"));
    table::setHeader(_tableView, "comment", text("LABEL_COMMENT"));
    return runWindowModally();
}

void SelectWindowController::updateFileList(QObject*) {
    // Parsed first, then filtered, since the filter reads the calibration type of each parsed
    // entry. The old list is replaced even when nothing was fetched.
    _currentList = _filtered(_entriesOf(fetchList()));
    _reloadTable();
}

std::optional<std::string> SelectWindowController::selectedFile() const {
    const int row = table::selectedRow(_tableView);
    // Guards the index in case the table and the list differ in length.
    if (row < 0 || row >= int(_currentList.size())) return std::nullopt;
    return _currentList[size_t(row)].fileName;
}

void SelectWindowController::stopModal(QObject* sender) {
    // The early return skips closeWithTagOf(), so the modal run continues after the alert.
    if (toolkit::tagOf(sender) == toolkit::ModalResponseOK && !selectedFile()) {
        alert("FILE_NON_SELECT_MSG", "FILE_SELECT_MSG");
        return;
    }
    closeWithTagOf(sender);
}

void SelectWindowController::_reloadTable() {
    table::reload(_tableView, int(_currentList.size()), [this](int row, const std::string& id) {
        const auto& e = _currentList[size_t(row)];
        // A column whose identifier is none of the three shows "T.B.D".
        return id == "name" ? e.fileName : id == "comment" ? e.comment : id == "time" ? e.time : "T.B.D";
    });
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
