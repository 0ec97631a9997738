/*
 * Turns a bundle on disk into panels: load keeps the bundle and its factory once a trial object
 * passes, and panels builds on both.
 */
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
    // createPlugIn reads both members, so they are set before the trial and cleared if it fails;
    // an earlier failure leaves them as they were.
    bundle_ = std::move(bundle);
    factory_ = *factory;
    auto probe = createPlugIn();
    if (!probe) {
        bundle_.reset();
        factory_ = nullptr;
        return Error{probe.error()};
    }
    return true;
}

foundation::Result<std::unique_ptr<ppde::PDEPlugIn>> PanelLoader::createPlugIn() {
    std::unique_ptr<foundation::PrincipalObject> object(factory_());
    auto* plugIn = dynamic_cast<ppde::PDEPlugIn*>(object.get());
    if (!plugIn) return Error{bundle_->path() + ": the principal class is not a print-dialog extension"};
    // Until the cast succeeds, object deletes whatever the factory made; from here owned does,
    // also when the bundle is refused.
    object.release();
    std::unique_ptr<ppde::PDEPlugIn> owned(plugIn);
    if (!owned->initWithBundle(bundle_)) return Error{bundle_->path() + ": the plug-in refused its bundle"};
    return owned;
}

std::vector<std::shared_ptr<ppde::PDEPanel>> PanelLoader::panels(std::shared_ptr<ppde::PDEPlugInCallback> host) {
    if (!factory_) return {};
    auto plugIn = createPlugIn();
    // The reason is dropped here: the caller sees only an empty list.
    if (!plugIn) return {};
    return (*plugIn)->PDEPanelsForType(ppde::kPrinterModulePDEType, std::move(host));
}

}  // namespace ppdeprint
