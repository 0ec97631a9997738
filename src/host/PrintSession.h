#pragma once
// The print session of one dialog: which printer is current.
#include <memory>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/Printer.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PrintSession {
public:
    // PMSessionGetCurrentPrinter; an error while no printer is chosen.
    foundation::Result<std::shared_ptr<Printer>> getCurrentPrinter() const;
    void setCurrentPrinter(std::shared_ptr<Printer> printer) { printer_ = std::move(printer); }

private:
    std::shared_ptr<Printer> printer_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
