#include "panes/controls/PanePlugInInterface.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Out of line, so that the type information lives once in libppdekit and an
// object a plug-in creates casts to the interface in the manager.
PanePlugInInterface::~PanePlugInInterface() = default;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
