#pragma once
// The modal window that asks for the paper automatic tray selection should
// look for (type, colour, weight, coating, drilling, preprinting, sequence),
// or, in bypass mode, for the paper in the bypass tray. Its option views are
// registered with the option store like any pane's, so they take part in the
// rules and are gathered and restored with the rest.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/controls/PanePlugInInterface.h"
#include "toolkit/ActionTarget.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInCallbackProtocol;
class PPSPUI;
class UIDescription;

class PdeAutomaticPaperTraySelection : public QObject, public toolkit::ActionTarget {
    Q_OBJECT

public:
    PdeAutomaticPaperTraySelection();
    ~PdeAutomaticPaperTraySelection() override;
    PdeAutomaticPaperTraySelection(const PdeAutomaticPaperTraySelection&) = delete;
    PdeAutomaticPaperTraySelection& operator=(const PdeAutomaticPaperTraySelection&) = delete;

    // initializePanel:BypassFlag:callback: loads the layout and sets up the
    // mode's controls; false when the layout cannot be loaded (the window is
    // then empty and the control list too).
    bool initializePanel(std::shared_ptr<foundation::Bundle> bundle, bool bypassFlag,
                         PanePlugInCallbackProtocol* callback);
    // Main keyword -> the control that sets it.
    const PPSPUIList& getListPPSPUI() const { return _controlList; }
    // setPaperTypeCustomList: the server's paper types ([title, choice] entries)
    // after the description's own items; the selection stays. Their values join
    // type, tab, coating, preprint, drilling and custom number, so the automatic
    // mode gives them only to "PaperTypeD", whose values have these parts; a
    // "PaperType_MediaTypeTabbed" control (type and tab) keeps its own items.
    void setPaperTypeCustomList(const foundation::Value& list);
    // modalWindow:didEndSelecter: runs the window modally; `didEnd` runs when it closes.
    void modalWindow(std::function<void()> didEnd);
    Q_INVOKABLE void clickButtonClose(QObject* sender);
    // The texts of the mode's text fields (and the automatic mode's media values).
    foundation::Dictionary getTextFieldStringDictionary();
    // The window's values into a print option dictionary, and back.
    void writeValues(foundation::Dictionary& options);
    void readValues(const foundation::Dictionary& options);

    bool isBypass() const { return _bypassFlag; }
    QWidget* window() const { return _window; }

private:
    void initCtrl();
    void _initCtrlAutomatic(const foundation::Dictionary& ui);
    void _initCtrlBypass(const foundation::Dictionary& ui);
    // Binds the view of the key to its description; false when either is missing.
    bool _setUp(const foundation::Dictionary& ui, const std::string& key);
    void _resizeWindow();
    PPSPUI* _paperTypeControl() const;
    std::shared_ptr<const UIDescription> _uiDescription() const;

    bool _bypassFlag = false;
    std::shared_ptr<foundation::Bundle> _plugInBundle;
    std::string _uiFilePath;
    QPointer<QWidget> _window;
    QWidget* _separator = nullptr;
    QWidget* _close = nullptr;
    PPSPUIList _controlList;
    std::function<void()> _parentDidEnd;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
