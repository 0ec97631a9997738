/*
 * Lets the user pick a spot colour from a table that can be refetched and filtered by category.
 * _fileList holds the entries of the latest list and _currentList those shown; table row n is
 * _currentList[n], so the table has to be reloaded whenever that vector changes. updateFileList()
 * replaces the first list and the pop-up, updateCurrentFileList() derives the second from it, and
 * the accessors map the selected row back to an entry. stopModal() checks the selection before OK
 * may close the window.
 */
#include "specialtoner/SelectSpotColorWindowController.h"

#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "foundation/Log.h"
#include "specialtoner/Swatch.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

constexpr const char* kUser = "USER";

// The categories the pop-up offers before the first update.
const char* const kCategories[] = {"DIC",
                                   "PANTONE+ Metallics Coated",
                                   "PANTONE+ Pastels & Neons Coated",
                                   "PANTONE+ Pastels & Neons Uncoated",
                                   "PANTONE+ Premium Metallics Coated",
                                   "PANTONE+ Solid Coated-V3",
                                   "PANTONE+ Solid Uncoated-V3",
                                   "TOYO"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Spot entries need all ten elements; shorter ones are left out with one line per list.
std::vector<ServerDataEntries::SpotColor> spotEntries(const std::optional<foundation::Value>& list,
                                                      const std::string& source) {
    auto entries = ServerDataEntries::spotColors(list);
    const size_t given = list ? list->arrayOr().size() : 0;
    // With 12 elements given and 10 usable, one line reports 2 left out. No list at all counts as
    // 0 given and logs nothing.
    if (entries.size() < given)
        foundation::log("### " + source + ": " + std::to_string(given - entries.size()) +
                        " entries too short or not texts, left out");
    return entries;
}

}  // namespace

void SelectSpotColorWindowController::initializeWindow(const foundation::Array& initialList,
                                                       std::shared_ptr<foundation::Bundle> plugInBundle,
                                                       PanePlugInCallbackProtocol* callbackObject,
                                                       const std::string& callbackSelector) {
    // The bundle stored here is needed by text() in initCtrl() below. The result can be ignored
    // because a failed load still leaves a window, and the outlets are tested for null before use.
    loadWindow("SelectSpotColorWindow", std::move(plugInBundle), callbackObject, callbackSelector);
    QWidget* w = window();
    _label = toolkit::outlet<QLabel>(w, "_label");
    _category = toolkit::outlet<QComboBox>(w, "_category");
    _tableView = toolkit::outlet<QTableWidget>(w, "_tableView");
    _ok = toolkit::outlet<QPushButton>(w, "_ok");
    _cansel = toolkit::outlet<QPushButton>(w, "_cansel");
    _updateButton = toolkit::outlet<QPushButton>(w, "_updateButton");
    _labelColorCount = toolkit::outlet<QLabel>(w, "_labelColorCount");
    _colorCount = toolkit::outlet<QLabel>(w, "_colorCount");
    _defaultList = spotEntries(foundation::Value(initialList), callbackSelector);
    // All three lists start equal, so the first table shows every usable entry without a filter
    // pass.
    _fileList = _defaultList;
    _currentList = _defaultList;
    initCtrl();
    _reloadTable();
}

void SelectSpotColorWindowController::initCtrl() {
    if (_category) {
        _category->clear();
        // Has to be the first item: updateCurrentFileList() takes index 0 as "no filter" and does
        // not look at its empty category.
        _addCategory(q(text("All")), QString());
        for (const char* c : kCategories) _addCategory(q(text(c)), QString::fromUtf8(c));
        _addCategory(q(text(kUser)), kUser);
    }
    if (_labelColorCount) _labelColorCount->hide();
    if (_colorCount) _colorCount->hide();
}

// Each title once: a title given again moves to the end. The item keeps the
// category as the server names it, since the title may be a translation.
void SelectSpotColorWindowController::_addCategory(const QString& title, const QString& category) {
    // The comparison is on the shown title, not the server's category. Adding A, B, A after "All"
    // ends as "All", B, A.
    const int present = _category->findText(title, Qt::MatchExactly);
    if (present >= 0) _category->removeItem(present);
    _category->addItem(title, category);
}

// Sets the texts at each run, then blocks until the window is closed. Headers are addressed by
// column identifier, so the interface file may order the columns freely.
int SelectSpotColorWindowController::runModal(QObject*) {
    if (_label) _label->setText(q(text("LABEL_SELECT_CATEGORY")));
    if (_ok) _ok->setText(q(text("LABEL_OK")));
    if (_cansel) _cansel->setText(q(text("LABEL_CANCEL")));
    if (_updateButton) _updateButton->setText(q(text("LABEL_UPDATING_LIST")));
    table::setHeader(_tableView, "category", text("LABEL_CATEGORY"));
    table::setHeader(_tableView, "color", text("Color"));
    table::setHeader(_tableView, "name", text("LABEL_SPOTCOLOR_NAME"));
    return runWindowModally();
}

void SelectSpotColorWindowController::updateFileList(QObject*) {
    std::optional<foundation::Value> list = fetchList();
    // Leaves before anything is cleared, so a failed update keeps the list, the pop-up and the
    // selection.
    if (!list) return;
    _fileList = spotEntries(list, _callbackSelector);
    if (_category) {
        _category->clear();
        _addCategory(q(text("All")), QString());
        // One call per entry, not per category; the duplicates collapse in _addCategory(), so
        // categories end up in the order of their last occurrence in the list.
        for (const auto& spot : _fileList) _addCategory(q(text(spot.category)), q(spot.category));
        // Added after the fetched categories, so it comes last even when the list already
        // contained it.
        _addCategory(q(text(kUser)), kUser);
        // Back to "All" before the filter below reads the index; otherwise it could use whichever
        // item was current after the rebuild.
        _category->setCurrentIndex(0);
    }
    updateCurrentFileList();
}

void SelectSpotColorWindowController::changeCategory(QObject*) { updateCurrentFileList(); }

void SelectSpotColorWindowController::updateCurrentFileList() {
    // Index 0, an empty pop-up (-1) and a missing pop-up all mean no filter. At index 3, only
    // entries whose category equals the data of item 3 are kept; the data is compared because the
    // title may be translated.
    const int index = _category ? _category->currentIndex() : 0;
    // The first item is "All"; every other item names its category.
    const std::string category = index > 0 ? _category->itemData(index).toString().toStdString() : std::string();
    _currentList.clear();
    for (const auto& spot : _fileList)
        if (index <= 0 || spot.category == category) _currentList.push_back(spot);
    if (_colorCount) _colorCount->setText(QString::number(_currentList.size()));
    _reloadTable();
}

// The pointer leads into _currentList and is valid only until that vector is next rebuilt, so
// callers copy what they need at once.
const SelectSpotColorWindowController::SpotColor* SelectSpotColorWindowController::_selected() const {
    const int row = table::selectedRow(_tableView);
    return row >= 0 && row < int(_currentList.size()) ? &_currentList[size_t(row)] : nullptr;
}

std::optional<std::string> SelectSpotColorWindowController::selectedFile() const {
    const SpotColor* spot = _selected();
    return spot ? std::optional<std::string>(spot->name) : std::nullopt;
}

std::optional<QColor> SelectSpotColorWindowController::colorOfSelectedFile() const {
    const SpotColor* spot = _selected();
    if (!spot) return std::nullopt;
    // The same conversion as the table's colour column, so the result matches the colour seen in
    // the row.
    return swatch::deviceCmykOfTexts(spot->cyan, spot->magenta, spot->yellow, spot->black);
}

std::optional<std::vector<std::string>> SelectSpotColorWindowController::cmykValueOfSelectedFile() const {
    const SpotColor* spot = _selected();
    if (!spot) return std::nullopt;
    // The server's texts in the order cyan, magenta, yellow, black, not converted to numbers.
    return std::vector<std::string>{spot->cyan, spot->magenta, spot->yellow, spot->black};
}

std::string SelectSpotColorWindowController::dataLine(const SpotColor& s) {
    // L 50, a 10, b -5, cyan 0, magenta 40, yellow 60, black 0 and ink type 1 give
    // "50,10,-5,0,40,60,0,0,1,0,0", eleven fields. Nothing is escaped, so the positions hold only
    // while no value contains a comma.
    return s.L + "," + s.a + "," + s.b + "," + s.cyan + "," + s.magenta + "," + s.yellow + "," + s.black + ",0," +
           s.inkType + ",0,0";
}

foundation::Dictionary SelectSpotColorWindowController::spotDataDictionary() const {
    foundation::Dictionary lines;
    // Runs over _fileList, so the chosen category has no influence on the result. The key is the
    // name alone.
    for (const auto& spot : _fileList) lines.set(spot.name, foundation::Value(dataLine(spot)));
    return lines;
}

void SelectSpotColorWindowController::stopModal(QObject* sender) {
    // Only OK is checked; any other tag goes straight to the close. Each early return below skips
    // closeWithTagOf(), so the dialog stays open after the alert and the user can choose again.
    if (toolkit::tagOf(sender) == toolkit::ModalResponseOK) {
        const std::optional<std::string> name = selectedFile();
        if (!name) {
            alert("FILE_NON_SELECT_MSG", "FILE_SELECT_MSG");
            return;
        }
        // "Gold=1" is refused here, while "Gold 1" passes.
        if (name->find_first_of(",;=") != std::string::npos) {
            alert("FILE_CANT_SELECT_MSG");
            return;
        }
    }
    closeWithTagOf(sender);
}

void SelectSpotColorWindowController::_reloadTable() {
    // The row count and the function both come from _currentList, which keeps the index in range.
    // A column with an unknown identifier shows "T.B.D".
    table::reload(_tableView, int(_currentList.size()), [this](int row, const std::string& id) {
        const SpotColor& spot = _currentList[size_t(row)];
        return id == "category" ? text(spot.category) : id == "color" ? std::string() : id == "name" ? spot.name : "T.B.D";
    });
    // The colour column shows the entry's colour behind an empty text.
    const int color = table::columnOf(_tableView, "color");
    if (!_tableView || color < 0 || color >= _tableView->columnCount()) return;
    for (int row = 0; row < int(_currentList.size()); ++row) {
        const SpotColor& spot = _currentList[size_t(row)];
        // reload() has just made an item for each cell of these rows and the column was checked
        // above, so item() is not null.
        _tableView->item(row, color)->setBackground(
            QBrush(swatch::deviceCmykOfTexts(spot.cyan, spot.magenta, spot.yellow, spot.black)));
    }
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
