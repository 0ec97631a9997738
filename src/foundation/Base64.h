#pragma once
#include <string>
#include <string_view>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

PPDE_EXPORT std::string base64Encode(std::string_view bytes);
// Decodes standard Base64; characters outside the alphabet ("=" too) are
// skipped wherever they stand, and the bits of an unfinished last byte dropped.
PPDE_EXPORT std::string base64Decode(std::string_view text);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
