#pragma once
// Base64 as the data sets in a PPD carry it.
//
// The producer encodes through libcups (httpEncode64_2). Decoding gives
// byte for byte what libcups 2.4's httpDecode64_2 gives when it is handed a
// buffer one byte larger than wanted (it keeps the last byte for a NUL, so a
// buffer of exactly the decoded length would lose its last byte): characters
// outside the alphabet are skipped without a word, '=' or the end of the text
// stops, and a trailing partial byte is dropped. It is done here through a
// lookup table into the caller's buffer, because the data-set reader decodes
// a hundred thousand values for one large set. Every caller goes through this
// one helper, so the reader and the producer agree on how many bytes one
// attribute value holds.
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
    // The same into `out`, which has room for `maxBytes`; the number of bytes written.
    static size_t decodeInto(const char* text, char* out, size_t maxBytes);
    // The Base64 text of `bytes`, with padding.
    static std::string encode(std::string_view bytes);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
