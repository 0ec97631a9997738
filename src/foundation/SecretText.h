#pragma once
// Secrets in what the system prints: a password's value never appears in a
// dump, an explanation or an error. Where a tool shows one, it shows only
// its length, as `ppde describe` does for a secure field.
#include <array>
#include <string>
#include <string_view>

#include "foundation/Export.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// The option keywords whose values are passwords (the secure fields of the
// sample product, encoded on the way to the printer).
PPDE_EXPORT const std::array<const char*, 3>& passwordKeywords();
PPDE_EXPORT bool isPasswordKeyword(std::string_view keyword);

// {"length": N}: the number of characters of the secret, its only trace in output.
PPDE_EXPORT Value shownSecret(std::string_view secret);
// The same in words for errors: "a secret of N characters".
PPDE_EXPORT std::string secretInWords(std::string_view secret);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
