#pragma once
// A warning alert with the given texts, for the caller to run.
#include <optional>
#include <string>

#include "foundation/Prefix.h"
#include "toolkit/Presenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

toolkit::Alert SimpleAlertObject(const std::optional<std::string>& informativeText,
                                 const std::optional<std::string>& messageText);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
