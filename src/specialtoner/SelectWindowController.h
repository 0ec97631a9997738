#pragma once
// The file dialog of the special-toner pane: the server's special-toner or
// calibration files (name, comment, time), refetched with the update button
// and, for a calibration dialog, filtered by the side the files are for.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "serverdata/ServerDataEntries.h"
#include "specialtoner/ModalWindowController.h"

class QPushButton;
class QTableWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SelectWindowController : public ModalWindowController {
    Q_OBJECT

public:
    SelectWindowController() = default;

    // Loads "SelectWindow". An initial list whose first element holds
    // "_CalibrationType" names the calibration type to show instead of entries.
    void initializeWindow(const foundation::Array& initialList, std::shared_ptr<foundation::Bundle> plugInBundle,
                          PanePlugInCallbackProtocol* callbackObject, const std::string& callbackSelector);
    // Titles the buttons and columns and runs the window; the code it was stopped with.
    int runModal(QObject* sender = nullptr);
    // The update button: fetches the list anew (a list operation that gives
    // nothing empties it) and keeps the entries of the calibration type.
    Q_INVOKABLE void updateFileList(QObject* sender);
    // The name of the selected file; none without a selection.
    std::optional<std::string> selectedFile() const;
    // OK (tag 1) needs a selected row; Cancel closes.
    Q_INVOKABLE void stopModal(QObject* sender);

    const std::optional<std::string>& displayType() const { return _displayType; }

private:
    using Entries = std::vector<ServerDataEntries::ResourceFile>;
    Entries _entriesOf(const std::optional<foundation::Value>& list) const;
    Entries _filtered(Entries list) const;
    void _reloadTable();

    QTableWidget* _tableView = nullptr;
    QPushButton* _ok = nullptr;
    QPushButton* _cansel = nullptr;
    QPushButton* _updateButton = nullptr;
    Entries _defaultList;
    Entries _currentList;
    std::optional<std::string> _displayType;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
