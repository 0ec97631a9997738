#pragma once
// Loads a print-dialog extension bundle and asks its principal class for
// the printer-specific panels, as the print dialog does.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Result.h"
#include "host/PDEPanel.h"
#include "host/PDEPlugIn.h"
#include "host/PDEPlugInCallback.h"

namespace ppdeprint {

class PanelLoader {
public:
    // Opens the bundle and creates its principal class; the reason when the
    // bundle, its shared object or its factory is missing, or the class is no
    // print-dialog extension.
    foundation::Result<bool> load(const std::string& bundlePath);
    // The panels for the host; empty when the plug-in offers none.
    std::vector<std::shared_ptr<ppde::PDEPanel>> panels(std::shared_ptr<ppde::PDEPlugInCallback> host);
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }

private:
    std::shared_ptr<foundation::Bundle> bundle_;
    std::unique_ptr<ppde::PDEPlugIn> plugIn_;
};

}  // namespace ppdeprint
