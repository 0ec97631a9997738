#pragma once
// Changes an option view as a person would: chooses the pop-up item, clicks
// the check box or radio cell, or types into the field and commits it, so the
// view posts its notification and every rule of the store runs.
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;

class PanelUserInput {
public:
    // An error when the view does not offer the value, is disabled, or
    // is of a kind a script cannot drive.
    static foundation::Result<bool> apply(PPSPUI* control, const std::string& value);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
