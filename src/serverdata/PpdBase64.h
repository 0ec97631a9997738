#pragma once
// Base64 as the data sets in a PPD carry it, through libcups's coder.
//
// libcups 2.4's httpDecode64_2 keeps one byte of the output buffer for a NUL,
// so a buffer of exactly the decoded length loses its last byte; it also
// skips characters outside the alphabet without a word. Every caller goes
// through this one helper, so the reader and the producer agree on how many
// bytes one attribute value holds.
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PpdBase64 {
public:
    // Decodes at most `maxBytes` bytes of `text` (NUL-terminated); characters
    // outside the alphabet are skipped and decoding stops at padding.
    static std::string decode(const char* text, size_t maxBytes);
    // The Base64 text of `bytes`, with padding.
    static std::string encode(std::string_view bytes);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
