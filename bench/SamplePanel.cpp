#include "SamplePanel.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>

#include "foundation/Bundle.h"
#include "host/PDEPanel.h"
#include "host/PDEPlugIn.h"
#include "host/PrintDialogHost.h"
#include "panes/controls/PPSPUI.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace bench {

bool openAndShow(ShownPanel& s) {
    setenv("XDG_CONFIG_HOME", "/tmp/ppde-bench-config", 0);
    // A print dialog opens a panel from its event loop, which has delivered
    // what was posted before. Without one, Qt keeps every entry of its
    // posted-event list that was delivered by type (the polish and layout
    // requests of every control built so far), and each later post and
    // each destroyed widget walks them all: the opens would grow slower
    // with every control any earlier benchmark built.
    QCoreApplication::sendPostedEvents();
    auto bundle = std::make_shared<foundation::Bundle>(PPDE_BUNDLE_DIR);
    auto factory = bundle->loadPrincipalFactory();
    if (!factory) return false;
    std::unique_ptr<foundation::PrincipalObject> object((*factory)());
    auto* plugIn = dynamic_cast<ppde::PDEPlugIn*>(object.get());
    if (!plugIn || !plugIn->initWithBundle(bundle)) return false;
    s.host = std::make_shared<ppde::PrintDialogHost>();
    if (!s.host->selectPrinter(ppde::Printer::ppdFile(bundle->resourcesPath() + "/ProductionPress.ppd"))) return false;
    auto panels = plugIn->PDEPanelsForType(ppde::kPrinterModulePDEType, s.host);
    if (panels.empty()) return false;
    s.panel = panels.front();
    (void)s.panel->restoreValuesAndReturnError();
    QWidget* view = s.panel->panelView();
    s.panel->willShow();
    // Option controls build their views when first shown: the open includes
    // building those the panel's first show builds.
    if (view)
        for (auto* control : view->findChildren<ppde::PPSPUI*>())
            if (control->isVisibleTo(view)) control->buildViews();
    return true;
}

}  // namespace bench
