/*
 * Turns text into hexadecimal digits and back with a repeating key, and decides which key applies.
 * Encryption() and Decryption() mirror each other: both chain each byte to the scrambled byte
 * before it and step a KeyCursor once per byte, so a change to one needs the same change in the
 * other. encryptString() and decryptString() wrap them, reducing their input to ASCII and sizing
 * the buffers. The configured key is the one setting kept between calls; scrambleKey() reads it,
 * and callers pass the key on themselves.
 */
#include "options/Scramble.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "foundation/TextEncoding.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The sample product's key. Products set their own through the bundle
// (setScrambleKey) or PPDE_SCRAMBLE_KEY.
constexpr const char* kDefaultScrambleKey = "Hv3Ok5PpDeScr4mbleK1";

std::optional<std::string>& configuredKey() {
    static std::optional<std::string> key;
    return key;
}

// The key is used cyclically from its first byte; an empty key acts as one NUL byte.
class KeyCursor {
public:
    // Keeps the pointer and not a copy, so the key text must outlive the cursor.
    explicit KeyCursor(const char* key) : key_(key ? key : ""), length_(std::strlen(key_)) {}
    unsigned char next() {
        // Starting from -1, the first call yields index 0; three bytes give 0, 1, 2, 0. The length
        // is cast to long because the comparison must work with -1, and with 0 - 1 for an empty
        // key.
        if (position_ < long(length_) - 1) ++position_;
        else position_ = 0;
        return length_ ? static_cast<unsigned char>(key_[position_]) : 0;
    }

private:
    const char* key_;
    size_t length_;
    long position_ = -1;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of up to two hexadecimal digits, read as far as they are digits.
int pairValue(const char* text, size_t length) {
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        int d = hexDigit(text[i]);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

std::string asciiOrEmpty(const std::string& text) {
    return foundation::encodeText(text, foundation::TextEncoding::ASCII).value_or(std::string());
}

}  // namespace

std::string scrambleKey() {
    // An empty environment variable counts as not set, whereas an empty key given to
    // setScrambleKey() is used as it is.
    if (const char* env = std::getenv("PPDE_SCRAMBLE_KEY"); env && *env) return env;
    if (configuredKey()) return *configuredKey();
    return kDefaultScrambleKey;
}

void setScrambleKey(std::string key) { configuredKey() = std::move(key); }

const char* defaultScrambleKey() { return kDefaultScrambleKey; }

void Encryption(const char* key, const char* plain, char* output) {
    std::srand(unsigned(std::time(nullptr)));
    unsigned s = unsigned(std::rand()) % 255;
    char* out = output;
    out += std::sprintf(out, "%1.2x", s);
    KeyCursor cursor(key);
    for (const char* p = plain ? plain : ""; *p; ++p) {
        const unsigned c = static_cast<unsigned char>(*p);
        // With s = 16, plain 65 and key byte 75: t = 81 and s = 75 ^ 81 = 26, written as "1a". The
        // two-digit format pads small values, since the reader takes the text in pairs.
        const unsigned k = cursor.next();
        const unsigned t = (s + c) % 255;
        s = k ^ t;
        out += std::sprintf(out, "%1.2x", s);
    }
    *out = '\0';
}

void Decryption(const char* key, const char* scrambled, char* output) {
    const char* text = scrambled ? scrambled : "";
    const size_t length = std::strlen(text);
    int p = pairValue(text, std::min<size_t>(length, 2));
    KeyCursor cursor(key);
    char* out = output;
    for (size_t at = 2; at < length; at += 2) {
        const int x = pairValue(text + at, std::min<size_t>(2, length - at));
        const int v = int(cursor.next()) ^ x;
        // Undoes the sum modulo 255. With p = 16 and v = 81 the byte is 65; with p = 250 the sum
        // had wrapped to v = 60, and 60 - 250 + 255 is 65 again.
        const int plainByte = p < v ? v - p : v - p + 255;
        *out++ = char(plainByte);
        // The chain runs over the scrambled bytes, so the next step needs x and not the plain
        // byte.
        p = x;
    }
    *out = '\0';
}

std::string encryptString(const std::string& key, const std::string& plain) {
    const std::string keyBytes = asciiOrEmpty(key);
    const std::string plainBytes = asciiOrEmpty(plain);
    // Two digits for the start value, two per byte and the NUL make 2n + 3, which fits.
    std::vector<char> area(plainBytes.size() * 2 + 4, '\0');
    Encryption(keyBytes.c_str(), plainBytes.c_str(), area.data());
    return area.data();
}

std::string decryptString(const std::string& key, const std::string& scrambled) {
    const std::string keyBytes = asciiOrEmpty(key);
    // A NUL inside the text ends it: scrambled texts travel as C strings.
    const std::string text(scrambled.c_str());
    std::vector<char> area(text.size() + 1, '\0');
    Decryption(keyBytes.c_str(), text.c_str(), area.data());
    // Bytes outside ASCII, which a different key can produce, make the whole result empty.
    return asciiOrEmpty(area.data());
}

// One byte more than the data is allocated, so empty or absent data still gives a block that can
// be freed. Null comes back only when malloc fails.
char* cStringByData(const foundation::Data* data) {
    const size_t size = data ? data->bytes.size() : 0;
    char* copy = static_cast<char*>(std::malloc(size + 1));
    if (!copy) return nullptr;
    if (size) std::memcpy(copy, data->bytes.data(), size);
    copy[size] = '\0';
    return copy;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
