#pragma once
// A PPD's size in the terms that make libcups slow, measured before libcups
// reads the file: libcups looks each new option up among all earlier ones and
// moves its attribute list on insertion, so its time grows with the square of
// the options and, past some 100,000, of the entries.
#include <cstddef>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PpdShape {
public:
    // Real printers' PPDs have a few hundred options and a few thousand
    // entries; a full server data set needs about 105,000 attribute lines.
    static constexpr size_t kMaxOptions = 5000;
    static constexpr size_t kMaxEntries = 150000;

    // Fails with "PATH: reason" when the file cannot be read or is past a limit.
    static foundation::Result<bool> check(const std::string& path);

private:
    // Reads the whole file and counts its options and entries.
    static foundation::Result<bool> measure(const std::string& path);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
