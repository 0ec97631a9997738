// Out-of-line destructors, so each interface has one vtable in libppdekit
// and dynamic_cast works across the bundles, and the answers an optional
// side gives when a panel does not give its own.
#include "host/PDEPanel.h"
#include "host/PDEPanelPrintCheck.h"
#include "host/PDEPanelScripting.h"
#include "host/PDEPlugIn.h"
#include "host/PDEPlugInCallback.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

PDEPanel::~PDEPanel() = default;
PDEPanelPrintCheck::~PDEPanelPrintCheck() = default;
PDEPanelScripting::~PDEPanelScripting() = default;

foundation::Dictionary PDEPanelScripting::explanationOfChanges() {
    foundation::Dictionary changed;
    for (const auto& [keyword, entry] : explanation()) {
        const std::string kind = entry.dictionaryOr()["source"].dictionaryOr().stringFor("kind");
        if (!kind.empty() && kind != "default") changed.set(keyword, entry);
    }
    return changed;
}
PDEPlugIn::~PDEPlugIn() = default;
PDEPlugInCallback::~PDEPlugInCallback() = default;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
