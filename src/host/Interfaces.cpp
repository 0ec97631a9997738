// Out-of-line destructors, so each interface has one vtable in libppdekit
// and dynamic_cast works across the bundles.
#include "host/PDEPanel.h"
#include "host/PDEPanelPrintCheck.h"
#include "host/PDEPanelScripting.h"
#include "host/PDEPlugIn.h"
#include "host/PDEPlugInCallback.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

PDEPanel::~PDEPanel() = default;
PDEPanelPrintCheck::~PDEPanelPrintCheck() = default;
PDEPanelScripting::~PDEPanelScripting() = default;
PDEPlugIn::~PDEPlugIn() = default;
PDEPlugInCallback::~PDEPlugInCallback() = default;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
