/*
 * Gives modal dialogs their common base and a set of helpers for their tables. loadWindow() has to
 * come first: it stores the bundle, callback and operation name that text() and fetchList() read,
 * and sets the window the other methods work on. runWindowModally() then runs until
 * closeWithTagOf() hides the window and stops the run. The table functions go by column identifier
 * instead of position, and reload() rebuilds the rows through a function that supplies each cell's
 * text.
 */
#include "specialtoner/ModalWindowController.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QWidget>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

ModalWindowController::~ModalWindowController() {
    // The pointer is a QPointer, which turns null when the window is deleted elsewhere, so the
    // window is not deleted twice.
    if (_window) delete _window.data();
}

bool ModalWindowController::loadWindow(const std::string& name, std::shared_ptr<foundation::Bundle> bundle,
                                       PanePlugInCallbackProtocol* callback, const std::string& callbackSelector) {
    _plugInBundle = std::move(bundle);
    _callbackObject = callback;
    _callbackSelector = callbackSelector;
    const std::string path = _plugInBundle ? _plugInBundle->pathForResource(name, "ui") : "";
    // A missing bundle and a missing resource both arrive here as an empty path and share the
    // failure branch below.
    auto loaded = path.empty() ? foundation::Result<QWidget*>(foundation::Error{name + ".ui is missing"})
                               : toolkit::UiLoader::load(path, nullptr, this);
    if (!loaded) {
        foundation::log("### " + loaded.error());
        // A bare widget keeps window() non-null, so a caller that ignores the result can still
        // look up outlets and run the dialog.
        _window = new QWidget;
        return false;
    }
    _window = *loaded;
    _localizeWindow();
    return true;
}

// The interface file names its window title and column headers by their keys.
void ModalWindowController::_localizeWindow() {
    if (!_window->windowTitle().isEmpty())
        _window->setWindowTitle(QString::fromStdString(text(_window->windowTitle().toStdString())));
    for (QTableWidget* t : _window->findChildren<QTableWidget*>()) {
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(true);
        t->setWordWrap(false);
        const QStringList labels = t->property("horizontalHeaderLabels").toStringList();
        // Stops at the shorter of the two: five labels on a table of three columns set headers 0
        // to 2. An empty label is not looked up as a key.
        for (int column = 0; column < labels.size() && column < t->columnCount(); ++column)
            t->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdString(
                                                   labels[column].isEmpty() ? "" : text(labels[column].toStdString()))));
    }
}

std::string ModalWindowController::text(const std::string& key) const {
    return _plugInBundle ? foundation::localized(*_plugInBundle, key) : key;
}

std::optional<foundation::Value> ModalWindowController::fetchList() const {
    // No callback and no operation name look the same to the caller as an operation that gave
    // nothing.
    if (!_callbackObject || _callbackSelector.empty()) return std::nullopt;
    return _callbackObject->performListOperation(_callbackSelector);
}

int ModalWindowController::runWindowModally() { return toolkit::presenter().runModal(_window); }

void ModalWindowController::closeWithTagOf(QObject* sender) {
    // Focus is taken away while the window is still visible, so the focused field handles its
    // focus loss before the run ends. A focus widget in another window is left alone.
    if (QWidget* focus = QApplication::focusWidget(); focus && _window && _window->isAncestorOf(focus))
        focus->clearFocus();
    if (_window) _window->hide();
    toolkit::presenter().stopModal(toolkit::tagOf(sender));
}

void ModalWindowController::alert(const std::string& titleKey, const std::string& messageKey) const {
    toolkit::runAlertPanel(text(titleKey), messageKey.empty() ? "" : text(messageKey), text("LABEL_OK"), "", "",
                           _window);
}

bool ModalWindowController::ask(const std::string& titleKey) const {
    return toolkit::runAlertPanel(text(titleKey), "", text("LABEL_OK"), text("LABEL_CANCEL"), "", _window) ==
           toolkit::AlertDefaultReturn;
}

namespace table {

int columnOf(const QTableWidget* table, const std::string& identifier) {
    const QStringList ids = table ? table->property("columnIdentifiers").toStringList() : QStringList();
    // A null table gives an empty list and so -1, the same answer as an unknown identifier.
    return int(ids.indexOf(QString::fromStdString(identifier)));
}

std::string identifierOf(const QTableWidget* table, int column) {
    const QStringList ids = table ? table->property("columnIdentifiers").toStringList() : QStringList();
    return column >= 0 && column < ids.size() ? ids[column].toStdString() : std::string();
}

void setHeader(QTableWidget* table, const std::string& identifier, const std::string& title, bool leftAligned) {
    const int column = columnOf(table, identifier);
    // This test also covers a null table, because columnOf() has then answered -1 and the table is
    // not touched.
    if (column < 0 || column >= table->columnCount()) return;
    auto* item = new QTableWidgetItem(QString::fromStdString(title));
    if (leftAligned) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeaderItem(column, item);
}

void setCellText(QTableWidget* table, int row, int column, const std::string& text) {
    if (column < 0 || column >= table->columnCount()) return;
    QTableWidgetItem* item = table->item(row, column);
    // A QTableWidget cell has no item until one is set; setItem() hands the new item to the table.
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

void reload(QTableWidget* table, int rows, const std::function<std::string(int, const std::string&)>& cell) {
    if (!table) return;
    // The selection goes first, so that a row chosen in the old data does not stay selected over a
    // different entry. Afterwards each cell in range has an item, which callers may rely on when
    // they style cells.
    table->clearSelection();
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            setCellText(table, row, column, cell(row, identifierOf(table, column)));
    fitColumns(table);
}

void fitColumns(QTableWidget* table) {
    if (!table) return;
    // The last column takes the room that is left.
    for (int column = 0; column + 1 < table->columnCount(); ++column) table->resizeColumnToContents(column);
}

int selectedRow(const QTableWidget* table) {
    if (!table || !table->selectionModel()) return -1;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // With several rows selected, the first in Qt's list counts.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QTableWidget* table, int row) {
    // A row out of range leaves the present selection as it is.
    if (!table || row < 0 || row >= table->rowCount()) return;
    table->selectionModel()->setCurrentIndex(table->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollToItem(table->item(row, 0));
}

}  // namespace table

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
