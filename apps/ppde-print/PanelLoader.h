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
    // The panels for the host, from a new instance of the principal class
    // (it lets go of its bundle once it has made them); empty when it offers none.
    std::vector<std::shared_ptr<ppde::PDEPanel>> panels(std::shared_ptr<ppde::PDEPlugInCallback> host);
    const std::shared_ptr<foundation::Bundle>& bundle() const { return bundle_; }

private:
    // A new principal object that took the bundle; the reason when it is none.
    foundation::Result<std::unique_ptr<ppde::PDEPlugIn>> createPlugIn();

    std::shared_ptr<foundation::Bundle> bundle_;
    foundation::PrincipalFactory factory_ = nullptr;
};

}  // namespace ppdeprint
