#include "panes/controls/PanePlugInCallbackProtocol.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Out of line, so that the type information lives once in libppdekit.
PanePlugInCallbackProtocol::~PanePlugInCallbackProtocol() = default;

const void* PanePlugInCallbackProtocol::notificationSender() const { return nullptr; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
