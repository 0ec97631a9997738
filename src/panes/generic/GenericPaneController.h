#pragma once
// The pane of a product bundle that needs no code of its own: its layout file
// "Panel" holds option views that name their control descriptions in their
// tool tips, and its string table gives the pane's name ("panelName"). One
// module serves every such bundle (Page, Layout, Finishing, ...); the bundles
// differ only in their resources.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "panes/controls/PanePlugInInterface.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class GenericPaneController : public foundation::PrincipalObject, public PanePlugInInterface {
public:
    GenericPaneController() = default;
    ~GenericPaneController() override;

    const PPSPUIList& getListPPSPUI() override { return _ppspuiList; }
    // The pane's controls are plain option views; nothing to refresh.
    void willShow() override {}
    // The localised "panelName" of the bundle's default table; empty when it has none.
    std::string panelName() override;
    // Builds the pane on the first call: loads "Panel.ui", binds its option
    // views and lets the manager register them.
    QWidget* panelView() override;
    bool initializePanel(std::shared_ptr<foundation::Bundle> bundle, PanePlugInCallbackProtocol* callback) override;

private:
    void _buildPane();
    QWidget* _loadPanel();
    std::shared_ptr<const class UIDescription> _uiDescription();

    std::shared_ptr<foundation::Bundle> _plugInBundle;
    PanePlugInCallbackProtocol* _pluginCallbackObject = nullptr;
    QPointer<QWidget> _View;
    PPSPUIList _ppspuiList;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
