/*
 * Reads a number with from_chars, which ignores the locale, and accepts it only if it uses up the
 * whole text.
 */
#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

std::optional<double> decimalNumber(std::string_view text) {
    // from_chars takes a "-" but no "+"; one "+" may stand before the digits.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Otherwise "+-2" would pass as -2 once the plus is removed.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double d = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, d, std::chars_format::general);
    // Parsing "1,5" stops at the comma, so p falls short of end; from_chars itself accepts "inf"
    // and "nan".
    if (ec != std::errc() || p != end || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
