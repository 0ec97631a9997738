// The bundle's factory: the print dialog creates the principal class through it.
#include "panel/DtpuPDEPlugIn.h"

PPDE_PRINCIPAL_CLASS(DtpuPDEPlugIn, new ComHALVERNV3ORDAK5ProductionPress_Plugin::DtpuPDEPlugIn)
