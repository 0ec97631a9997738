#include "foundation/SecretText.h"

#include <QString>

namespace foundation {

namespace {

// Characters as a field counts them (UTF-16 units), so the length matches what describe shows.
int64_t characters(std::string_view secret) {
    return QString::fromUtf8(secret.data(), qsizetype(secret.size())).size();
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

}  // namespace foundation
