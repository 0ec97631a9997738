#pragma once
// The plate-replacement editor: an ordered list of spot-colour names (each
// at most once) built with Add, Delete and the spot-colour library dialog;
// its result is the list joined by ",".
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "specialtoner/IconProperty.h"
#include "specialtoner/ModalWindowController.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SelectSpotColorWindowController;

class EditSpotColorPlateWindowController : public ModalWindowController, public IconProperty {
    Q_OBJECT

public:
    EditSpotColorPlateWindowController(std::shared_ptr<foundation::Bundle> bundle,
                                       PanePlugInCallbackProtocol* callbackObject, const std::string& callbackSelector);
    ~EditSpotColorPlateWindowController() override;

    // Opens with the option's value split at "," (empty parts left out); the code it closed with.
    int runModalWithSpotNames(const std::string& value);
    std::string spotNames() const;

    Q_INVOKABLE void selectSpotColor(QObject* sender);
    Q_INVOKABLE void tableReplaceAdd(QObject* sender);
    Q_INVOKABLE void tableReplaceDel(QObject* sender);
    Q_INVOKABLE void cancelButtonAction(QObject* sender);
    Q_INVOKABLE void stopModal(QObject* sender);
    Q_INVOKABLE void replaceTableAction(QObject* sender);
    // Typing in the name field changes nothing until Add.
    Q_INVOKABLE void textDidChange(QObject*) {}
    void changeSpotColor();
    void tableViewSelectionDidChange();
    void windowDidBecomeMain();

    // "(<spot colour>) = (<name>)" gives the name's CMYK colour (CMYK 0 when
    // the data has none); any other text gives no colour.
    QColor iconColorWithString(const QString& text) const override;

    // The editor's spot dialog, made on first use.
    SelectSpotColorWindowController* selectSpotColorWindow();

private:
    void _awake();
    std::string _rowText(const std::string& name) const;
    QColor _colorOfName(const std::string& name) const;
    void _reloadTable();
    void _appendEntries(const std::string& value);

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* spotColorTitle = nullptr;
    QLineEdit* spotColorText = nullptr;
    QPushButton* selectButton = nullptr;
    QWidget* boxColor = nullptr;
    QTableWidget* tableReplace = nullptr;
    QPushButton* buttonAdd = nullptr;
    QPushButton* buttonDel = nullptr;
    QScrollArea* tebleScrollReplace = nullptr;
    std::vector<std::string> spot_replace_data;
    std::string printOptionStringOrg;
    std::unique_ptr<SelectSpotColorWindowController> _selectSpotColorWindow;
    foundation::Dictionary spot_data_dic;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
