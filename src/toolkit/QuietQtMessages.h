#pragma once
// Qt's own warnings in the tools ("XDG_RUNTIME_DIR not set", "This plugin does
// not support propagateSizeHints()") tell a person nothing they can act on.
// The handler passes them to the debug log (PPDE_DEBUG=1) and lets only
// critical and fatal messages reach standard error.
#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Installs the handler for the process; call before QApplication is made.
PPDE_EXPORT void quietQtMessages();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
