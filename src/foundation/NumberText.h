#pragma once
// Whole texts read as decimal numbers without the C library's locale: option
// values always write "." as the decimal separator, while strtod and stod
// follow LC_NUMERIC (a Qt application takes it from the environment, and
// under de_DE they stop at the ".").
#include <optional>
#include <string_view>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// The number a whole text writes ("1.5", "-2", "+3", "1e3", ".5"); none for
// the empty text, blanks, a trailing character, a decimal comma, hexadecimal,
// "inf", "nan" or a number outside the range of a double.
PPDE_EXPORT std::optional<double> decimalNumber(std::string_view text);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
