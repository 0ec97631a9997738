#pragma once
// The detailed settings window: every pane of the panes tree in one modal
// window, reached by tabs or through the navigation tree. Confirming is
// refused while the settings are inconsistent; the window stays open with the
// user's edits. The same controller completes a print option dictionary with
// the values of all panes for the main pane.
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QSize>
#include <QTabWidget>
#include <QTreeView>

#include "dialogs/DetailedSettingsPanes.h"
#include "dialogs/TDWindowController.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "toolkit/TextFieldDelegate.h"

#include "panes/DataSource.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class DetailedSettingsWinController : public TDWindowController {
    Q_OBJECT

public:
    // View styles, the tags of the view-style pop-up's items.
    enum ViewStyle { kTabStyle = 1, kTreeStyle = 2 };

    // The current panel's controller (each panel owns one); without a panel,
    // one made on first use on the shared pane plug-in manager.
    static DetailedSettingsWinController& sharedInstance();
    // The controller sharedInstance answers from now on, owned by the caller
    // (none: the next use makes one).
    static void setCurrent(DetailedSettingsWinController* controller);

    DetailedSettingsWinController(std::shared_ptr<DetailedSettingsPanes> panes,
                                  std::shared_ptr<foundation::Bundle> bundle = nullptr);
    ~DetailedSettingsWinController() override;

    // Runs the window: 1 when confirmed (the dictionary then holds the panes'
    // values), any other code when cancelled (the dictionary is unchanged).
    int showAsModalDialog(foundation::Dictionary& printOption);
    // Completes the dictionary with the values of all panes; its own entries win.
    void reformatPrintOption(foundation::Dictionary& printOption);

    Q_INVOKABLE void okButton(QObject* sender);
    Q_INVOKABLE void cancelButton(QObject* sender);
    Q_INVOKABLE void clickedRevertToDefault(QObject* sender);
    Q_INVOKABLE void clickedVersionInfo(QObject* sender);
    // The own field editor of a no-empty or mail address field; none for other objects.
    toolkit::TextFieldDelegate* windowWillReturnFieldEditor(QWidget* window, QObject* object);
    // Arranges the window for the style chosen in the pop-up (the sender).
    Q_INVOKABLE void setupViewStylePopupButton(QObject* viewStyle);
    // The tree column's width for a preferred language.
    static int treeColumnWidthForLanguage(const std::string& language);

    // Outlets (none until the window is loaded).
    QTabWidget* tabView() const { return _tabView; }
    QTreeView* outlineView() const { return _outlineview; }
    QComboBox* viewStyle() const { return _viewStyle; }
    QAbstractButton* okButtonOutlet() const { return _okButton; }
    QAbstractButton* cancelButtonOutlet() const { return _cancelButton; }
    QAbstractButton* revertToDefaultButton() const { return _revertToDefaultButton; }
    QAbstractButton* versionInfoButton() const { return _versionInfoButton; }
    DataSource* dataSource() const { return dataSource_; }
    const std::string& prevSelectedProfileName() const { return _prevSelectedProfileName; }

protected:
    void windowDidLoad() override;

private:
    void takeOutlets(QWidget* window);
    void setTitles();
    void addPaneTabs();
    // Grows the window so that the largest pane fits in either style.
    void fitToPanes();
    void showTree();
    void arrange(int style);
    static void movePaneContents(QWidget* page, int x, bool tree);
    bool endEditing(QWidget* window);
    void installFieldEditors(QWidget* window);

    std::shared_ptr<DetailedSettingsPanes> panes_;
    QPointer<QAbstractButton> _cancelButton, _okButton, _revertToDefaultButton, _versionInfoButton;
    QPointer<QTabWidget> _tabView;
    QPointer<QTreeView> _outlineview;
    QPointer<QComboBox> _viewStyle;
    QPointer<DataSource> dataSource_;
    std::string _prevSelectedProfileName;
    QSize largestPane_;  // of the panes added, as they were laid out by their plug-ins
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
