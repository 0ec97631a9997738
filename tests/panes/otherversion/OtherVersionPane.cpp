// A plug-in module as a build against other interfaces would make it: its
// principal class would be accepted, but the module declares another pane
// plug-in interface version and another print-dialog extension interface
// version (or, built with PPDE_DECLARES_NO_VERSION, neither). Its factory
// aborts: a loader must refuse the module before it creates anything of it.
#include <cstdlib>

#include "foundation/Bundle.h"
#include "host/PDEPlugIn.h"
#include "panes/controls/PanePlugInInterface.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

PPDE_PRINCIPAL_CLASS(OtherVersionPane, (std::abort(), nullptr))

#ifndef PPDE_DECLARES_NO_VERSION
PPDE_EXPORT_INTERFACE_VERSION(PPDEPanePlugInInterfaceVersion, ppde::kPanePlugInContract.version + 1)
PPDE_EXPORT_INTERFACE_VERSION(PPDEPDEPlugInInterfaceVersion, ppde::kPDEPlugInContract.version + 1)
#endif
