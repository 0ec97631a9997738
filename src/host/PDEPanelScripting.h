#pragma once
// An optional side of a panel for scripted dialogs: change one option
// through the control that sets it, as a user would, so every rule of the
// panel runs. Our print dialog's headless mode drives panels through it.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PDEPanelScripting {
public:
    virtual ~PDEPanelScripting();
    // An error when no control sets the keyword, the control does not offer
    // the value, or the change was refused.
    virtual foundation::Result<bool> setOptionAsUser(const std::string& mainKeyword, const std::string& value) = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
