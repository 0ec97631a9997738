#pragma once
// Loads a print-dialog extension bundle and asks its principal class for
// the printer-specific panels, as the print dialog does.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PDEPanel.h"
#include "host/PDEPlugIn.h"
#include "host/PDEPlugInCallback.h"
#include "host/PlugInRecord.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PanelLoader {
public:
    // Opens the bundle, checks the interface version its module declares and
    // creates its principal class; the reason when the bundle, its shared
    // object, its version or its factory is missing or wrong, or the class is
    // no print-dialog extension or refuses the bundle.
    foundation::Result<bool> load(const std::string& bundlePath);
    // The panels for the host, from a new instance of the principal class
    // (it lets go of its bundle once it has made them); empty when it offers none.
    std::vector<std::shared_ptr<PDEPanel>> panels(std::shared_ptr<PDEPlugInCallback> host);
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }
    // The state of the last bundle load() was given; none before.
    const std::optional<PlugInRecord>& record() const { return record_; }

private:
    // A new principal object that took the bundle; the reason when it is none.
    foundation::Result<std::unique_ptr<PDEPlugIn>> createPlugIn();

    std::shared_ptr<foundation::Bundle> bundle_;
    foundation::PrincipalFactory factory_ = nullptr;
    std::optional<PlugInRecord> record_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
