#include "foundation/Base64.h"

#include <sodium.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

// The value of a character of the standard alphabet; -1 for any other.
int alphabetValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64Encode(std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(size, '\0');  // the size counts the terminating NUL
    sodium_bin2base64(text.data(), size, in, bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(size - 1);
    return text;
}

std::string base64Decode(std::string_view text) {
    // Texts were read tolerantly and still are: every character outside the
    // alphabet is skipped wherever it stands ("=" as well), and the bits of
    // an unfinished last byte are dropped. libsodium decodes strictly, so it
    // is handed only the alphabet's characters, with the unused bits of the
    // last one cleared and a lone last character (too few bits for a byte)
    // left out.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (alphabetValue(c) >= 0) clean += c;
    switch (clean.size() % 4) {
    case 1: clean.pop_back(); break;
    case 2: clean.back() = kAlphabet[alphabetValue(clean.back()) & 0x30]; break;
    case 3: clean.back() = kAlphabet[alphabetValue(clean.back()) & 0x3C]; break;
    default: break;
    }
    std::string bytes(clean.size() / 4 * 3 + 2, '\0');
    size_t written = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), clean.data(), clean.size(),
                          nullptr, &written, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return {};  // cannot happen for a cleaned text: nothing is left that libsodium refuses
    bytes.resize(written);
    return bytes;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
