#pragma once
// Text encodings the system meets (PPDs, favorites, server texts, field
// limits), converted with ICU. All texts inside the system are UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

enum class TextEncoding {
    UTF8,
    ASCII,
    ISOLatin1,
    MacRoman,
    MacJapanese,        // read as Shift_JIS, the nearest converter ICU has
    ShiftJIS,
    EUCJP,
    WindowsLatin1,      // code page 1252
    DOSLatin1,          // code page 850
    DOSJapanese,        // code page 932
    DOSChineseTrad,     // code page 950
    DOSKorean,          // code page 949
    DOSChineseSimplif,  // code page 936 (GBK)
    Big5,
    MacChineseTrad,     // read as Big5
    MacChineseSimp,     // read as EUC-CN
    MacKorean,          // read as code page 949
    EUCCN,
    EUCKR,
    UTF16LE,
    UTF16BE,
};

// The ICU converter name used for an encoding.
PPDE_EXPORT const char* icuConverterName(TextEncoding e);
// A printable name ("Shift_JIS", "windows-1252", ...).
PPDE_EXPORT std::string encodingName(TextEncoding e);
// An encoding from a name such as the PPD's "ISOLatin1" or an IANA name; none when unknown.
PPDE_EXPORT std::optional<TextEncoding> encodingFromName(std::string_view name);

// UTF-8 to the encoding; none when a character cannot be represented.
PPDE_EXPORT std::optional<std::string> encodeText(std::string_view utf8, TextEncoding e);
// The same with substitutes for what cannot be represented.
PPDE_EXPORT std::string encodeTextLossy(std::string_view utf8, TextEncoding e);
// Bytes in the encoding to UTF-8; none when the bytes are not valid in it.
PPDE_EXPORT std::optional<std::string> decodeText(std::string_view bytes, TextEncoding e);

// Bytes of the text in the encoding; the length of the lossy form when it does not convert.
PPDE_EXPORT size_t lossyByteLength(std::string_view utf8, TextEncoding e);
// Length in UTF-16 code units, the platform's character count.
PPDE_EXPORT size_t utf16Length(std::string_view utf8);
// Canonical composition (NFC).
PPDE_EXPORT std::string precomposed(std::string_view utf8);
// True when the text holds a character of class Cc or Cf.
PPDE_EXPORT bool containsControlCharacter(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
PPDE_EXPORT bool isValidUtf8(std::string_view bytes);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
