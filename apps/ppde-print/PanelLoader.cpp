#include "PanelLoader.h"

#include <filesystem>

namespace ppdeprint {

using foundation::Error;

foundation::Result<bool> PanelLoader::load(const std::string& bundlePath) {
    if (!std::filesystem::is_directory(bundlePath)) return Error{bundlePath + ": no such bundle"};
    auto bundle = std::make_shared<foundation::Bundle>(bundlePath);
    if (!bundle->hasInfo()) return Error{bundle->infoError()};
    auto factory = bundle->loadPrincipalFactory();
    if (!factory) return Error{factory.error()};
    std::unique_ptr<foundation::PrincipalObject> object((*factory)());
    auto* plugIn = dynamic_cast<ppde::PDEPlugIn*>(object.get());
    if (!plugIn) return Error{bundlePath + ": the principal class is not a print-dialog extension"};
    object.release();
    plugIn_.reset(plugIn);
    if (!plugIn_->initWithBundle(bundle)) return Error{bundlePath + ": the plug-in refused its bundle"};
    bundle_ = std::move(bundle);
    return true;
}

std::vector<std::shared_ptr<ppde::PDEPanel>> PanelLoader::panels(std::shared_ptr<ppde::PDEPlugInCallback> host) {
    if (!plugIn_) return {};
    return plugIn_->PDEPanelsForType(ppde::kPrinterModulePDEType, std::move(host));
}

}  // namespace ppdeprint
