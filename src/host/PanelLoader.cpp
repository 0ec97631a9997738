/*
 * Opens a plug-in bundle in steps, each of which can end the load with a reason kept in the record
 * and returned to the caller. The bundle and factory are stored only once the record has accepted
 * the module, and are dropped again if a trial plug-in cannot be made. Asking for panels later
 * makes another plug-in from that same stored pair.
 */
#include "host/PanelLoader.h"

#include <filesystem>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;

foundation::Result<bool> PanelLoader::load(const std::string& bundlePath) {
    bundle_.reset();
    factory_ = nullptr;
    PlugInRecord& record = record_.emplace(std::filesystem::path(bundlePath).stem().string(), bundlePath);
    auto fail = [&](const std::string& reason) -> foundation::Result<bool> {
        record.fail(reason);
        return Error{reason};
    };
    if (!std::filesystem::is_directory(bundlePath)) return fail(bundlePath + ": no such bundle");
    auto bundle = std::make_shared<foundation::Bundle>(bundlePath);
    if (!bundle->hasInfo()) return fail(bundle->infoError());
    const foundation::PrincipalFactory factory = record.load(*bundle, kPDEPlugInContract);
    // The record has already marked itself failed with this reason, so it is only passed on.
    if (!factory) return Error{record.reason()};
    bundle_ = std::move(bundle);
    factory_ = factory;
    // Both members must be set by now, because createPlugIn() reads them. The trial object is
    // destroyed when load() returns.
    auto probe = createPlugIn();
    if (!probe) {
        bundle_.reset();
        factory_ = nullptr;
        return fail(probe.error());
    }
    record.initialised();
    return true;
}

foundation::Result<std::unique_ptr<PDEPlugIn>> PanelLoader::createPlugIn() {
    std::unique_ptr<foundation::PrincipalObject> object(factory_());
    auto* plugIn = dynamic_cast<PDEPlugIn*>(object.get());
    if (!plugIn) return Error{bundle_->path() + ": the principal class is not a print-dialog extension"};
    // Ownership moves only after the cast succeeded; until then the first pointer deletes an
    // object of the wrong class.
    object.release();
    std::unique_ptr<PDEPlugIn> owned(plugIn);
    if (!owned->initWithBundle(bundle_)) return Error{bundle_->path() + ": the plug-in refused its bundle"};
    return owned;
}

std::vector<std::shared_ptr<PDEPanel>> PanelLoader::panels(std::shared_ptr<PDEPlugInCallback> host) {
    if (!factory_) return {};
    auto plugIn = createPlugIn();
    if (!plugIn) return {};
    return (*plugIn)->PDEPanelsForType(kPrinterModulePDEType, std::move(host));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
