#pragma once
// The escaped form of custom print-settings values: "%" "'" and "," would
// otherwise be read as separators by the printing system's option parser,
// so they are written as "%x25", "%x27" and "%x2C".
#include <string>
#include <string_view>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class TicketValueEscaping {
public:
    // One pass from left to right.
    static std::string escape(std::string_view text);
    // The exact inverse of escape, also in one pass from left to right, so a
    // text that itself held "%x27" or "%x2C" comes back unchanged. An escape
    // sequence it does not know is kept as it stands.
    static std::string unescape(std::string_view text);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
