#pragma once
// The special-toner pane: Basic, Front and Back sections switched by the
// pane's own section buttons, option views built from the UI description,
// the colour swatches of the (hidden) colour-replacement groups, and the
// file and spot-colour dialogs opened by the buttons beside the pane's file
// and spot-colour fields. It reaches the panel only through the callback
// object the pane plug-in manager hands it.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Subscription.h"
#include "panes/controls/PanePlugInInterface.h"
#include "specialtoner/EditSpotColorPlateWindowController.h"
#include "specialtoner/SelectWindowController.h"
#include "toolkit/ActionTarget.h"

class QAbstractButton;
class QLabel;
class QTabWidget;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SpecialTonerPaneController : public QObject,
                                   public foundation::PrincipalObject,
                                   public PanePlugInInterface,
                                   public toolkit::ActionTarget {
    Q_OBJECT

public:
    SpecialTonerPaneController() = default;
    // Stops every observation and lets go of the controls, dialogs and view.
    ~SpecialTonerPaneController() override;
    SpecialTonerPaneController(const SpecialTonerPaneController&) = delete;
    SpecialTonerPaneController& operator=(const SpecialTonerPaneController&) = delete;

    const PPSPUIList& getListPPSPUI() override;
    // Recomputes both sides' colour space and swatch.
    void willShow() override;
    std::string panelName() override;
    // Builds the pane on the first call.
    QWidget* panelView() override;
    bool initializePanel(std::shared_ptr<foundation::Bundle> bundle, PanePlugInCallbackProtocol* callback) override;

    // The section buttons behave as one radio group.
    Q_INVOKABLE void clickedFakeTabButton(QObject* sender);
    Q_INVOKABLE void selectTabViewColorSpaceFront(QObject* sender = nullptr);
    Q_INVOKABLE void selectTabViewColorSpaceBack(QObject* sender = nullptr);
    Q_INVOKABLE void changeBoxColorReplaceFront(QObject* sender = nullptr);
    Q_INVOKABLE void changeBoxColorReplaceBack(QObject* sender = nullptr);

    Q_INVOKABLE void clickedSpTonerPatternNameFrontButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedImpSpTonerPatternNameFrontButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedSpTonerCalibrationFrontButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedSpTonerCalibrationBackButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedSpTonerPlateReplaceSpotNameFrontButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedSpTonerPatternNameBackButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedImpSpTonerPatternNameBackButton(QObject* sender = nullptr);
    Q_INVOKABLE void clickedSpTonerPlateReplaceSpotNameBackButton(QObject* sender = nullptr);

    // The dialogs, made on first use and kept for the pane's life.
    SelectWindowController* spTonerPatternNameFrontWindow();
    SelectWindowController* impSpTonerPatternNameFrontWindow();
    SelectWindowController* spTonerCalibrationFrontWindow();
    SelectWindowController* spTonerCalibrationBackWindow();
    EditSpotColorPlateWindowController* spTonerPlateReplaceSpotNameFrontWindow();
    SelectWindowController* spTonerPatternNameBackWindow();
    SelectWindowController* impSpTonerPatternNameBackWindow();
    EditSpotColorPlateWindowController* spTonerPlateReplaceSpotNameBackWindow();

    // The pane's option control of the main keyword; none (with a log line) when it has none.
    PPSPUI* ppsp(const std::string& key);

private:
    // One side's colour-replacement group.
    struct ColorReplaceGroup {
        const char* side;  // "Front" or "Back"
        QTabWidget* tabViewColorSpace = nullptr;
        QLabel* textFieldColorReplace = nullptr;
        QWidget* boxColorReplace = nullptr;
    };

    void awakeFromNib();
    void _postBuildUi();
    void _loadPanel();
    void _bindControls();
    void _hideColorReplaceGroup(const ColorReplaceGroup& group);
    void _setUpColorReplaceGroup(ColorReplaceGroup& group, void (SpecialTonerPaneController::*space)(QObject*),
                                 void (SpecialTonerPaneController::*box)(QObject*));
    void _observeButton(const std::string& keyword, void (SpecialTonerPaneController::*action)(QObject*));
    void _selectTabViewColorSpace(const ColorReplaceGroup& group);
    void _changeBoxColorReplace(const ColorReplaceGroup& group);
    double _number(const std::string& key) const;
    std::string _text(const std::string& key) const;
    SelectWindowController* _selectWindow(std::unique_ptr<SelectWindowController>& field, const char* initial,
                                          const char* operation);
    EditSpotColorPlateWindowController* _editWindow(std::unique_ptr<EditSpotColorPlateWindowController>& field);
    void _runSelectWindow(SelectWindowController* dialog, const std::string& key);
    void _runEditWindow(EditSpotColorPlateWindowController* dialog, const std::string& key);

    QPointer<QWidget> _View;
    QTabWidget* _tabView = nullptr;
    QAbstractButton* _tabBasic = nullptr;
    QAbstractButton* _tabFront = nullptr;
    QAbstractButton* _tabBack = nullptr;
    ColorReplaceGroup _front{"Front"};
    ColorReplaceGroup _back{"Back"};
    std::unique_ptr<SelectWindowController> _spTonerPatternNameFrontWindow;
    std::unique_ptr<SelectWindowController> _impSpTonerPatternNameFrontWindow;
    std::unique_ptr<SelectWindowController> _spTonerCalibrationFrontWindow;
    std::unique_ptr<SelectWindowController> _spTonerCalibrationBackWindow;
    std::unique_ptr<EditSpotColorPlateWindowController> _spTonerPlateReplaceSpotNameFrontWindow;
    std::unique_ptr<SelectWindowController> _spTonerPatternNameBackWindow;
    std::unique_ptr<SelectWindowController> _impSpTonerPatternNameBackWindow;
    std::unique_ptr<EditSpotColorPlateWindowController> _spTonerPlateReplaceSpotNameBackWindow;
    std::shared_ptr<foundation::Bundle> _plugInBundle;
    PanePlugInCallbackProtocol* _pluginCallbackObject = nullptr;
    // Made when the interface file has loaded; none before.
    std::optional<PPSPUIList> _ppspuiList;
    // The colour keys' finished changes and the buttons beside the fields.
    std::vector<foundation::Subscription> _observations;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
