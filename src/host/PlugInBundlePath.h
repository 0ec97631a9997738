#pragma once
// Where the tools find the plug-in bundle when the command line names none:
// $PPDE_BUNDLE, else the bundle beside the programs (the build tree's
// bundles/ folder, else the installed lib/ppde/ folder). One rule for
// ppde-print and ppde, so both tools open the same bundle.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The environment variable that names the bundle for both tools.
inline constexpr const char* kBundleVariable = "PPDE_BUNDLE";

// The folder of the bundle `name` beside the running program (ProductionPressPDE.plugin by default).
PPDE_EXPORT std::string bundleBesideProgram(const std::string& name = "ProductionPressPDE.plugin");
// $PPDE_BUNDLE when set and not empty, else bundleBesideProgram().
PPDE_EXPORT std::string defaultPlugInBundlePath();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
