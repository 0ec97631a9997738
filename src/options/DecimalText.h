#pragma once
// Decimal numbers held as texts, computed exactly (rounding on the digits,
// products and patterns with ICU's decimal formatter) so that "12.5 × 10" is
// exactly "125" and no binary rounding creeps into lengths, magnifications or
// favorites' tag values.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::decimal {

// The leading decimal number of a text ("12.5mm" -> "12.5", " -3" -> "-3"),
// "0" when the text does not begin with one. Exponents beyond ±400 make the
// text not a number: no length or factor of the system is that large, and
// such a text would otherwise expand to a huge digit string.
std::string leadingNumber(std::string_view text);

// printf's "%W.Pf" (zero-padded to `width` when `width` > 0) in the C locale,
// whatever locale the host process has set; non-finite values print as 0.
std::string formatFixed(double value, int decimals, int width = 0);

// Rounds half away from zero to `decimals` fraction digits and writes exactly
// that many ("1.5" -> "1.50"); a rounded zero has no minus sign.
std::string roundHalfAwayFromZero(std::string_view decimalText, int decimals);

// Exact product of two decimal texts, in its shortest plain form ("125").
std::string multiply(std::string_view a, std::string_view b);
// Quotient to 38 significant digits (the precision favorites were written with);
// a zero divisor gives "0".
std::string divide(std::string_view a, std::string_view b);

// Writes a decimal with a number-format pattern ("0.0", "#,##0.00") using
// "." and "," as the separators; none when the pattern is not valid.
std::optional<std::string> formatWithPattern(std::string_view decimalText, const std::string& pattern);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::decimal
