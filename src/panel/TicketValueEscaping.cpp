/*
 * Writes three special characters as percent codes and reads them back, each in one pass.
 */
#include "panel/TicketValueEscaping.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::string TicketValueEscaping::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        // The percent sign is escaped too, so a literal "%x27" becomes "%x25x27" and stays
        // distinct from an escaped quote.
        case '%': out += "%x25"; break;
        case '\'': out += "%x27"; break;
        case ',': out += "%x2C"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TicketValueEscaping::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        if (rest.size() >= 4 && rest[0] == '%' && rest[1] == 'x') {
            std::string_view code = rest.substr(2, 2);
            char plain = code == "25" ? '%' : code == "27" ? '\'' : code == "2C" ? ',' : '\0';
            if (plain) {
                out += plain;
                // With the loop's own step this skips all four characters, so "%x25x27" gives
                // "%x27", not a quote.
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
