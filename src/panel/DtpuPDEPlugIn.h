#pragma once
// The plug-in's principal class: hands the print dialog one panel for the
// printer-specific extension type.
#include <memory>

#include "foundation/Prefix.h"
#include "host/PDEPlugIn.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class DtpuPDEPlugIn : public PDEPlugIn {
public:
    bool initWithBundle(std::shared_ptr<foundation::Bundle> bundle) override;
    std::vector<std::shared_ptr<PDEPanel>> PDEPanelsForType(const std::string& type,
                                                            std::shared_ptr<PDEPlugInCallback> hostInfo) override;

private:
    std::shared_ptr<foundation::Bundle> _bundle;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
