#include "panes/controls/PanePlugInCallbackProtocol.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Out of line, so that the type information lives once in libppdekit.
PanePlugInCallbackProtocol::~PanePlugInCallbackProtocol() = default;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
