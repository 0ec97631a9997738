#pragma once
// Why libcups could not open a PPD, as one "FILE: reason" line: the system's
// reason when the file itself cannot be opened (missing, a folder, no
// permission), else what libcups found wrong, with the line when it names one.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Whether the file can be opened for reading at all; the reason when not.
PPDE_EXPORT std::string unopenableFileReason(const std::string& path);
// Call right after ppdOpenFile failed on the path.
PPDE_EXPORT std::string ppdOpenFailure(const std::string& path);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
