#pragma once
// The spot-colour library dialog: the server's spot colours (category,
// swatch, name) with a category filter; gives the chosen name and the data
// line of every spot colour it fetched.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>

#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "serverdata/ServerDataEntries.h"
#include "specialtoner/ModalWindowController.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SelectSpotColorWindowController : public ModalWindowController {
    Q_OBJECT

public:
    using SpotColor = ServerDataEntries::SpotColor;

    SelectSpotColorWindowController() = default;

    // Loads "SelectSpotColorWindow" and fills the category pop-up with the
    // library's usual categories.
    void initializeWindow(const foundation::Array& initialList, std::shared_ptr<foundation::Bundle> plugInBundle,
                          PanePlugInCallbackProtocol* callbackObject, const std::string& callbackSelector);
    int runModal(QObject* sender = nullptr);
    // The update button: a list operation that gives nothing changes nothing;
    // otherwise the list and the category pop-up are rebuilt and "All" is shown.
    Q_INVOKABLE void updateFileList(QObject* sender);
    // The category pop-up: shows the entries of the chosen category.
    Q_INVOKABLE void changeCategory(QObject* sender);
    void updateCurrentFileList();

    std::optional<std::string> selectedFile() const;
    std::optional<QColor> colorOfSelectedFile() const;
    std::optional<std::vector<std::string>> cmykValueOfSelectedFile() const;
    // Spot-colour name -> data line, for every entry fetched (not only those shown).
    foundation::Dictionary spotDataDictionary() const;
    // OK needs a selected row whose name holds none of ",", ";" and "=".
    Q_INVOKABLE void stopModal(QObject* sender);

    // "%@,...": L*, a*, b*, cyan, magenta, yellow, black, "0", ink type, "0", "0";
    // split at ",", fields 3 to 6 are cyan to black.
    static std::string dataLine(const SpotColor& spot);

private:
    void initCtrl();
    void _addCategory(const QString& title, const QString& category);
    const SpotColor* _selected() const;
    void _reloadTable();

    QLabel* _label = nullptr;
    QComboBox* _category = nullptr;
    QTableWidget* _tableView = nullptr;
    QPushButton* _ok = nullptr;
    QPushButton* _cansel = nullptr;
    QPushButton* _updateButton = nullptr;
    QLabel* _labelColorCount = nullptr;
    QLabel* _colorCount = nullptr;
    std::vector<SpotColor> _defaultList;
    std::vector<SpotColor> _currentList;
    std::vector<SpotColor> _fileList;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
