/*
 * Checks whether a name can stand as a single entry in a folder, and whether its length in bytes
 * fits there.
 */
#include "foundation/PathComponent.h"

#include <unistd.h>

#include <climits>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

bool isPathComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool fitsFileNameLimit(const std::string& folder, std::string_view name) {
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 on failure, as for a missing folder, and also when there is no fixed
    // limit.
    if (limit <= 0) limit = NAME_MAX;
    return name.size() <= size_t(limit);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
