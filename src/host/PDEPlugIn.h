#pragma once
// The principal class of a print-dialog extension bundle: the dialog creates
// it through the bundle's factory, hands it the bundle and asks it for the
// panels of one extension type. The bundle's module declares the version of
// this interface it was built against (PPDE_PDE_PLUGIN_INTERFACE(), once per
// module); a print dialog refuses a module of another version.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "host/InterfaceContract.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PDEPanel;
class PDEPlugInCallback;

// The extension type of printer-specific panels.
inline constexpr const char* kPrinterModulePDEType = "BDB091F4-E57F-11D3-B5CC-0050E4603277";

// The version of the print-dialog extension interface: this class, PDEPanel
// and its optional protocols, PDEPlugInCallback. Raise it whenever one of
// them changes in a way a module built before would not survive.
inline constexpr InterfaceContract kPDEPlugInContract{"PPDEPDEPlugInInterfaceVersion", 2, "print-dialog extension"};

class PPDE_EXPORT PDEPlugIn : public foundation::PrincipalObject {
public:
    ~PDEPlugIn() override;
    // Keeps the bundle; YES when the plug-in can work with it.
    virtual bool initWithBundle(std::shared_ptr<foundation::Bundle> bundle) = 0;
    // The panels of the type, created with the host's callback object; empty for none.
    virtual std::vector<std::shared_ptr<PDEPanel>> PDEPanelsForType(const std::string& type,
                                                                    std::shared_ptr<PDEPlugInCallback> hostInfo) = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

// In one source file of the extension's module.
#define PPDE_PDE_PLUGIN_INTERFACE() \
    PPDE_EXPORT_INTERFACE_VERSION(PPDEPDEPlugInInterfaceVersion, \
                                  ComHALVERNV3ORDAK5ProductionPress_Plugin::kPDEPlugInContract.version)
