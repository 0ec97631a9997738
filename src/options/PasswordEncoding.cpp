/*
 * Finds the options that hold passwords and replaces their values with the encoder's text before
 * they are stored. The keys that passwordKeys collects are in the form encodeForStorage takes;
 * that method asks decodes whether a value is already encoded and otherwise calls the encoder
 * itself. The encoder writes into a fixed-size local area, and nothing is kept here between calls.
 */
#include "options/PasswordEncoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/Ascii.h"
#include "foundation/SecretText.h"
#include "options/EncDec.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

bool namesPassword(const std::string& key) {
    std::string upper = key;
    for (char& c : upper) c = foundation::ascii::toUpper(c);
    return upper.find("PASSWORD") != std::string::npos;
}

// The area is wiped after use: it held a secret.
struct SecretArea {
    char bytes[kEncDecBufferSize] = {};
    ~SecretArea() { std::memset(bytes, 0, sizeof bytes); }
};

}  // namespace

std::vector<std::string> PasswordEncoding::passwordKeys(const foundation::Dictionary& options,
                                                        const std::vector<std::string>& extraKeys) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : options) {
        bool password = foundation::isPasswordKeyword(key) || namesPassword(key) ||
                        std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end();
        if (password) keys.push_back(key);
    }
    return keys;
}

bool PasswordEncoding::encodes(const std::string& text) {
    SecretArea area;
    // The area starts zeroed, so an encoder that reports success (0) but writes nothing still
    // counts as a refusal.
    return isEncDecLoaded() && encode(text.c_str(), area.bytes) == 0 && area.bytes[0] != '\0';
}

bool PasswordEncoding::decodes(const std::string& text) {
    SecretArea area;
    return isEncDecLoaded() && decode(text.c_str(), area.bytes) == 0;
}

foundation::Result<bool> PasswordEncoding::encodeForStorage(foundation::Dictionary& options,
                                                            const std::vector<std::string>& keys) {
    // Works on a copy: an error at the third key leaves the first two unencoded in options as
    // well.
    foundation::Dictionary encoded = options;
    for (const std::string& key : keys) {
        const foundation::Value* value = std::as_const(options).find(key);
        if (!value) continue;
        const std::string text = value->isString() ? *value->string() : value->description();
        // Skipped before the encoder check, so options with only empty passwords need no encoder.
        if (text.empty()) continue;
        if (!isEncDecLoaded()) return foundation::Error{"option \"" + key + "\" is a password and no encoder is loaded"};
        // Encoding an encoded text again would take two decodings to get the password back.
        if (decodes(text)) continue;
        SecretArea area;
        if (encode(text.c_str(), area.bytes) != 0 || area.bytes[0] == '\0')
            return foundation::Error{"option \"" + key + "\": the password cannot be encoded"};
        area.bytes[sizeof area.bytes - 1] = '\0';
        encoded.set(key, std::string(area.bytes));
    }
    options = std::move(encoded);
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
