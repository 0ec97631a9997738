// The bundle's factory, through which the print dialog creates the principal
// class, and the interface version the dialog checks before it calls it.
#include "panel/DtpuPDEPlugIn.h"

PPDE_PRINCIPAL_CLASS(DtpuPDEPlugIn, new ComHALVERNV3ORDAK5ProductionPress_Plugin::DtpuPDEPlugIn)
PPDE_PDE_PLUGIN_INTERFACE()
