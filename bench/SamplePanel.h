#pragma once
// The sample product's panel, opened as ppde-print opens it: the bundle
// loaded through its factory, the printer selected, values restored, the view
// made and shown.
#include <memory>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {
class PrintDialogHost;
class PDEPanel;
}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

namespace bench {

struct ShownPanel {
    std::shared_ptr<ComHALVERNV3ORDAK5ProductionPress_Plugin::PrintDialogHost> host;
    std::shared_ptr<ComHALVERNV3ORDAK5ProductionPress_Plugin::PDEPanel> panel;
};

// False when the bundle cannot be loaded or has no panel.
bool openAndShow(ShownPanel& s);

}  // namespace bench
