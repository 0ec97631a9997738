#pragma once
// What the pane plug-in manager asks of the panel it serves (set with
// PanePlugInMgr::setPDEObject). The panel implements it.
#include <optional>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PDEObjectInterface {
public:
    virtual ~PDEObjectInterface() = default;

    // Reads the server data set of the command name from the queue's PPD
    // (asking the printing system to refresh it where it can); none when the
    // set is missing or does not parse.
    virtual std::optional<foundation::Value> sendCommand(const std::string& commandName) = 0;

    // Number of pages of the document being printed; 0 when unknown. The
    // consistency check refuses special-toner page ranges beyond it.
    virtual int documentPageCount() { return 0; }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
