#pragma once
// What tells a changed file from the one that was read, in one stat call:
// its size and modification time. The caches of parsed files (property
// lists, string tables, UI descriptions) keep the stamp beside what they
// parsed and read the file again when the stamp differs.
#include <cstdint>
#include <string>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

struct FileStamp {
    bool exists = false;
    // A regular file (symbolic links followed), the only kind a cache keeps.
    bool regular = false;
    int64_t size = 0;
    int64_t modified = 0;  // nanoseconds since 1970
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`; a default (not existing) one when it cannot be looked at.
PPDE_EXPORT FileStamp fileStamp(const std::string& path);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
