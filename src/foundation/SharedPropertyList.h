#pragma once
// Property-list files read once per process and shared: the panel opens the
// same Info.plist files dozens of times (every Bundle made for a pane, a
// plug-in or a lookup reads its own). The kept copy is given out while the
// file's size and modification time stay the same; a changed file is read
// again. Read failures are not kept, so a file that appears later is found.
#include <memory>
#include <string>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

class PPDE_EXPORT SharedPropertyList {
public:
    // The file's contents as PropertyList::readFile gives them, shared.
    static Result<std::shared_ptr<const Value>> readFile(const std::string& path);
    // Forgets every kept file.
    static void clear();
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
