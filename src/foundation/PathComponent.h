#pragma once
// Names that become one component of a path: folder names taken from a
// bundle, favorite names. Such a name must never lead out of the folder it
// is joined to, nor be longer than the file system takes.
#include <string>
#include <string_view>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// True when `name` is one path component: not empty, not "." or "..", and
// without "/" or NUL.
PPDE_EXPORT bool isPathComponent(std::string_view name);

// True when a file named `name` fits the file system of `folder` (its longest
// file name, in bytes; 255 when the folder does not exist yet).
PPDE_EXPORT bool fitsFileNameLimit(const std::string& folder, std::string_view name);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
