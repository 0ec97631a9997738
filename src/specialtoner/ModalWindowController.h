#pragma once
// What the three dialogs of the pane share: a window loaded from an interface
// file of the plug-in bundle with the controller as owner of its actions,
// texts from the bundle's "Localizable" table, the list operation they invoke
// on the callback object, a modal run through the presenter, and the close
// that ends the run with the pressed button's tag as the code.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "toolkit/ActionTarget.h"

class QTableWidget;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInCallbackProtocol;

class ModalWindowController : public QObject, public toolkit::ActionTarget {
    Q_OBJECT

public:
    ~ModalWindowController() override;
    ModalWindowController(const ModalWindowController&) = delete;
    ModalWindowController& operator=(const ModalWindowController&) = delete;

    // The dialog's window (an empty one when its interface file could not be loaded).
    QWidget* window() const { return _window; }

protected:
    ModalWindowController() = default;

    // Stores the bundle, the callback object and the operation name, and loads
    // "<name>.ui" of the bundle; false (with a log line) when it cannot.
    bool loadWindow(const std::string& name, std::shared_ptr<foundation::Bundle> bundle,
                    PanePlugInCallbackProtocol* callback, const std::string& callbackSelector);
    // The bundle's text of the key; the key itself when the table lacks it.
    std::string text(const std::string& key) const;
    // Invokes the list operation on the callback object; none when it gives nothing.
    std::optional<foundation::Value> fetchList() const;
    int runWindowModally();
    // The window gives up the focus, is ordered out, and the modal run stops
    // with the sender's tag as the code.
    void closeWithTagOf(QObject* sender);
    // Asks with the title, an empty message and one OK button.
    void alert(const std::string& titleKey, const std::string& messageKey = "") const;
    // Asks with OK as default and Cancel as alternate; true on OK.
    bool ask(const std::string& titleKey) const;

    std::shared_ptr<foundation::Bundle> _plugInBundle;
    PanePlugInCallbackProtocol* _callbackObject = nullptr;
    std::string _callbackSelector;

private:
    void _localizeWindow();

    QPointer<QWidget> _window;
};

// Table helpers: columns are found by the identifiers the interface file
// lists in the table's "columnIdentifiers" property.
namespace table {
int columnOf(const QTableWidget* table, const std::string& identifier);
std::string identifierOf(const QTableWidget* table, int column);
void setHeader(QTableWidget* table, const std::string& identifier, const std::string& title,
               bool leftAligned = false);
// The cell's text; the item is made when the cell has none.
void setCellText(QTableWidget* table, int row, int column, const std::string& text);
// Gives the table `rows` rows and every cell the text `cell` answers for its
// row and column identifier; the selection is cleared.
void reload(QTableWidget* table, int rows, const std::function<std::string(int row, const std::string& id)>& cell);
// Fits every column but the last to its contents; the last takes the rest.
void fitColumns(QTableWidget* table);
// The selected row, or -1.
int selectedRow(const QTableWidget* table);
// Selects the row alone (the selection is not extended) and scrolls to it.
void selectRow(QTableWidget* table, int row);
}  // namespace table

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
