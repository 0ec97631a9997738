/*
 * Holds the bundle from initialization until the first request for the printer-specific type, then
 * hands it to the one panel built for that request.
 */
#include "panel/DtpuPDEPlugIn.h"

#include <exception>

#include "foundation/Log.h"
#include "panel/DtpuPDEByCocoa.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

bool DtpuPDEPlugIn::initWithBundle(std::shared_ptr<foundation::Bundle> bundle) {
    _bundle = std::move(bundle);
    return true;
}

std::vector<std::shared_ptr<PDEPanel>> DtpuPDEPlugIn::PDEPanelsForType(const std::string& type,
                                                                       std::shared_ptr<PDEPlugInCallback> hostInfo) {
    std::vector<std::shared_ptr<PDEPanel>> panels;
    if (type != kPrinterModulePDEType || !_bundle) return panels;
    // A panel that fails to construct is logged and the host gets an empty list, not an exception.
    // The bundle is released either way, so later requests come back empty.
    try {
        panels.push_back(std::make_shared<DtpuPDEByCocoa>(std::move(hostInfo), _bundle));
    } catch (const std::exception& e) {
        foundation::log(std::string("### PDEPanelsForType: ") + e.what());
    }
    // The panel keeps the bundle; the plug-in has no further use for it.
    _bundle.reset();
    return panels;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
