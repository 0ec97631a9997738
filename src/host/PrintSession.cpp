/*
 * Hands out the session's current printer, with an error in place of a null pointer.
 */
#include "host/PrintSession.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

foundation::Result<std::shared_ptr<Printer>> PrintSession::getCurrentPrinter() const {
    if (!printer_) return foundation::Error{"no printer is chosen"};
    return printer_;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
