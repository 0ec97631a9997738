#include "foundation/SecretText.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

// Characters as a field counts them (UTF-16 units), so the length matches
// what describe shows. A byte that starts no complete UTF-8 sequence counts
// as one replacement character, as the fields show it (a cut three-byte
// sequence is two characters there, not one).
int64_t characters(std::string_view secret) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(secret.data());
    const int64_t size = int64_t(secret.size());
    int64_t count = 0;
    for (int64_t i = 0; i < size;) {
        const int64_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, size, c);
        if (c < 0) {
            i = start + 1;
            ++count;
        } else {
            count += U16_LENGTH(c);
        }
    }
    return count;
}

}  // namespace

const std::array<const char*, 3>& passwordKeywords() {
    static const std::array<const char*, 3> keys{"SecPrintPassword", "RscPassword", "AuthJobPassword"};
    return keys;
}

bool isPasswordKeyword(std::string_view keyword) {
    for (const char* key : passwordKeywords())
        if (keyword == key) return true;
    return false;
}

Value shownSecret(std::string_view secret) { return Value(Dictionary{{"length", characters(secret)}}); }

std::string secretInWords(std::string_view secret) {
    return "a secret of " + std::to_string(characters(secret)) + " characters";
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
