/*
 * Converts between UTF-8 and other encodings with ICU, passing through UTF-16 in both directions.
 * Encoding comes in a strict and a lossy form that share fromUnicode and differ in how the
 * converter treats a character it cannot represent; decoding is strict. UTF-8 as the target or
 * source needs no converter. The remaining functions look up names, or measure, normalize and scan
 * UTF-8 text.
 */
#include "foundation/TextEncoding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "foundation/Ascii.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// ICU's own callbacks substitute what they cannot convert and report success; the stop callbacks
// turn that into an error status, which is what makes a converter strict. Null when ICU cannot
// open the converter.
Converter openConverter(TextEncoding e, bool strict) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(icuConverterName(e), &status));
    if (U_FAILURE(status)) return nullptr;
    if (strict) {
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    return c;
}

std::optional<std::string> fromUnicode(const icu::UnicodeString& u, TextEncoding e, bool strict) {
    Converter c = openConverter(e, strict);
    if (!c) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // A first pass without a buffer only counts the bytes. ICU reports the missing room as an
    // overflow, which is expected here; another failure means a character that does not convert.
    int32_t need = ucnv_fromUChars(c.get(), nullptr, 0, u.getBuffer(), u.length(), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string out(size_t(need), '\0');
    // ICU functions return at once when handed a failed status, so the overflow of the first pass
    // must be cleared before the second.
    status = U_ZERO_ERROR;
    ucnv_reset(c.get());
    // The buffer holds exactly the counted bytes with no room for a terminating zero; ICU answers
    // that with a warning, not a failure.
    ucnv_fromUChars(c.get(), out.data(), need, u.getBuffer(), u.length(), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), ascii::toLower);
    return out;
}

}  // namespace

const char* icuConverterName(TextEncoding e) {
    switch (e) {
    case TextEncoding::UTF8: return "UTF-8";
    case TextEncoding::ASCII: return "US-ASCII";
    case TextEncoding::ISOLatin1: return "ISO-8859-1";
    case TextEncoding::MacRoman: return "macintosh";
    case TextEncoding::MacJapanese:
    case TextEncoding::ShiftJIS: return "Shift_JIS";
    case TextEncoding::EUCJP: return "EUC-JP";
    case TextEncoding::WindowsLatin1: return "windows-1252";
    case TextEncoding::DOSLatin1: return "ibm-850";
    case TextEncoding::DOSJapanese: return "windows-31j";
    case TextEncoding::DOSChineseTrad: return "windows-950";
    case TextEncoding::DOSKorean:
    case TextEncoding::MacKorean: return "windows-949";
    case TextEncoding::DOSChineseSimplif: return "windows-936";
    case TextEncoding::Big5:
    case TextEncoding::MacChineseTrad: return "Big5";
    case TextEncoding::MacChineseSimp:
    case TextEncoding::EUCCN: return "EUC-CN";
    case TextEncoding::EUCKR: return "EUC-KR";
    case TextEncoding::UTF16LE: return "UTF-16LE";
    case TextEncoding::UTF16BE: return "UTF-16BE";
    }
    // Reached only when e holds a value that is none of the enumerators.
    return "UTF-8";
}

// Names do not always lead back to the same encoding: MacJapanese gives "Shift_JIS", which
// encodingFromName reads as ShiftJIS.
std::string encodingName(TextEncoding e) { return icuConverterName(e); }

std::optional<TextEncoding> encodingFromName(std::string_view name) {
    const std::string n = lower(name);
    struct Alias { const char* name; TextEncoding e; };
    // Compared with the lower-cased name, so an alias written here with a capital letter would
    // never match.
    static const Alias aliases[] = {
        {"utf-8", TextEncoding::UTF8}, {"utf8", TextEncoding::UTF8},
        {"ascii", TextEncoding::ASCII}, {"us-ascii", TextEncoding::ASCII},
        {"isolatin1", TextEncoding::ISOLatin1}, {"iso-8859-1", TextEncoding::ISOLatin1},
        {"macroman", TextEncoding::MacRoman}, {"macintosh", TextEncoding::MacRoman},
        {"macjapanese", TextEncoding::MacJapanese},
        {"shift_jis", TextEncoding::ShiftJIS}, {"shiftjis", TextEncoding::ShiftJIS}, {"jis83-rksj", TextEncoding::ShiftJIS},
        {"euc-jp", TextEncoding::EUCJP}, {"eucjp", TextEncoding::EUCJP},
        {"windows-1252", TextEncoding::WindowsLatin1}, {"cp1252", TextEncoding::WindowsLatin1}, {"windowsansi", TextEncoding::WindowsLatin1},
        {"ibm-850", TextEncoding::DOSLatin1}, {"cp850", TextEncoding::DOSLatin1},
        {"windows-31j", TextEncoding::DOSJapanese}, {"cp932", TextEncoding::DOSJapanese},
        {"windows-950", TextEncoding::DOSChineseTrad}, {"cp950", TextEncoding::DOSChineseTrad},
        {"windows-949", TextEncoding::DOSKorean}, {"cp949", TextEncoding::DOSKorean}, {"kshangul", TextEncoding::DOSKorean},
        {"windows-936", TextEncoding::DOSChineseSimplif}, {"cp936", TextEncoding::DOSChineseSimplif}, {"gbk", TextEncoding::DOSChineseSimplif},
        {"big5", TextEncoding::Big5},
        {"euc-cn", TextEncoding::EUCCN}, {"gb2312", TextEncoding::EUCCN},
        {"euc-kr", TextEncoding::EUCKR},
        {"utf-16le", TextEncoding::UTF16LE}, {"utf-16be", TextEncoding::UTF16BE},
    };
    for (const auto& a : aliases)
        if (n == a.name) return a.e;
    return std::nullopt;
}

std::optional<std::string> encodeText(std::string_view utf8, TextEncoding e) {
    // fromUTF8 turns ill-formed bytes into U+FFFD, which UTF-16 for one can represent, so without
    // this check bad input would encode as if it were good.
    if (!isValidUtf8(utf8)) return std::nullopt;
    if (e == TextEncoding::UTF8) return std::string(utf8);
    return fromUnicode(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))), e, true);
}

std::string encodeTextLossy(std::string_view utf8, TextEncoding e) {
    if (e == TextEncoding::UTF8) return std::string(utf8);
    auto out = fromUnicode(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))), e, false);
    // Empty text stands for a converter that did not open or a conversion that failed.
    return out.value_or(std::string());
}

std::optional<std::string> decodeText(std::string_view bytes, TextEncoding e) {
    if (e == TextEncoding::UTF8) {
        if (!isValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    Converter c = openConverter(e, true);
    if (!c) return std::nullopt;
    // A piece at a time through a small buffer, so that no length of the
    // text ever has to fit ICU's 32-bit counts (a whole-text buffer of twice
    // the byte count passes them above 1 GiB).
    std::string out;
    UChar buffer[4096];
    size_t carried = 0;  // a lead surrogate whose trail comes with the next piece
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    for (;;) {
        UChar* target = buffer + carried;
        UErrorCode status = U_ZERO_ERROR;
        // The source is given up to its end in every round, so flush is true throughout and a
        // sequence cut short at the end is an error. On overflow the converter keeps its place,
        // and the next round goes on from there.
        ucnv_toUnicode(c.get(), &target, buffer + std::size(buffer), &source, end, nullptr, true, &status);
        const bool more = status == U_BUFFER_OVERFLOW_ERROR;
        if (!more && U_FAILURE(status)) return std::nullopt;
        const int32_t produced = int32_t(target - buffer);
        // Half a surrogate pair would come out as a replacement character. When the 4096th unit is
        // a lead, 4095 units are written, the lead moves to buffer[0] and the next round fills
        // from buffer[1].
        carried = more && produced > 0 && U16_IS_LEAD(buffer[produced - 1]) ? 1 : 0;
        // The string only borrows the buffer, and toUTF8String appends to out, so the pieces join
        // up.
        icu::UnicodeString(false, buffer, produced - int32_t(carried)).toUTF8String(out);
        if (!more) return out;
        if (carried) buffer[0] = buffer[produced - 1];
    }
}

// For "é" in ASCII the strict form fails, and the length is that of the substitute.
size_t lossyByteLength(std::string_view utf8, TextEncoding e) {
    if (auto exact = encodeText(utf8, e)) return exact->size();
    return encodeTextLossy(utf8, e).size();
}

// A character beyond U+FFFF counts as two: an emoji of four UTF-8 bytes has length 2.
size_t utf16Length(std::string_view utf8) {
    return size_t(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))).length());
}

// An "e" followed by U+0301 becomes the single character "é", so the result may have fewer bytes
// than the text. When ICU fails, the text comes back unchanged.
std::string precomposed(std::string_view utf8) {
    // ASCII text is already precomposed; the normalizer and its tables are
    // left unloaded for the user names most processes ever see.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(utf8);
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    icu::UnicodeString n = nfc->normalize(u, status);
    if (U_FAILURE(status)) return std::string(utf8);
    std::string out;
    n.toUTF8String(out);
    return out;
}

bool containsControlCharacter(std::string_view utf8) {
    int32_t i = 0, len = int32_t(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < len) {
        UChar32 c;
        U8_NEXT(s, i, len, c);
        // Ill-formed bytes are passed over, not reported; U8_NEXT has already moved i past them,
        // so the loop still ends.
        if (c < 0) continue;
        int8_t t = u_charType(c);
        // Tabs and line feeds are of class Cc and a soft hyphen is of class Cf, so each of them
        // counts.
        if (t == U_CONTROL_CHAR || t == U_FORMAT_CHAR) return true;
    }
    return false;
}

bool isValidUtf8(std::string_view bytes) {
    int32_t i = 0, len = int32_t(bytes.size());
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    while (i < len) {
        UChar32 c;
        U8_NEXT(s, i, len, c);
        // Negative also for overlong forms, encoded surrogates and a sequence cut short at the
        // end. Empty text is valid.
        if (c < 0) return false;
    }
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
