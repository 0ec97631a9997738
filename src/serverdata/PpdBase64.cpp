#include "serverdata/PpdBase64.h"

#include <array>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <vector>

#include <cups/cups.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Table values: 0-63 a digit, kSkip a character outside the alphabet, kStop
// '=' and the terminating NUL.
constexpr unsigned char kSkip = 64;
constexpr unsigned char kStop = 65;

constexpr std::array<unsigned char, 256> makeDigits() {
    std::array<unsigned char, 256> t{};
    for (auto& v : t) v = kSkip;
    for (int i = 0; i < 26; ++i) {
        t['A' + i] = static_cast<unsigned char>(i);
        t['a' + i] = static_cast<unsigned char>(26 + i);
    }
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<unsigned char>(52 + i);
    t['+'] = 62;
    t['/'] = 63;
    t['='] = kStop;
    t[0] = kStop;
    return t;
}
constexpr std::array<unsigned char, 256> kDigits = makeDigits();

}  // namespace

size_t PpdBase64::decodeInto(const char* text, char* out, size_t maxBytes) {
    if (!text || !out || maxBytes == 0 || maxBytes >= size_t(INT_MAX)) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t n = 0;
    uint32_t bits = 0;   // digits not yet written out
    unsigned count = 0;  // how many bits of `bits` are pending (0, 2, 4 or 6)
    for (;;) {
        // On a group boundary, whole groups of four digits while three bytes
        // still fit. Each character is looked at only after the one before it
        // was a digit, so the scan never passes the terminating NUL.
        while (count == 0 && n + 3 <= maxBytes) {
            unsigned a = kDigits[p[0]];
            if (a >= kSkip) break;
            unsigned b = kDigits[p[1]];
            if (b >= kSkip) break;
            unsigned c = kDigits[p[2]];
            if (c >= kSkip) break;
            unsigned d = kDigits[p[3]];
            if (d >= kSkip) break;
            uint32_t group = a << 18 | b << 12 | c << 6 | d;
            out[n] = char(group >> 16);
            out[n + 1] = char(group >> 8);
            out[n + 2] = char(group);
            n += 3;
            p += 4;
        }
        if (n >= maxBytes) return n;
        unsigned v = kDigits[*p];
        if (v == kStop) return n;
        ++p;
        if (v == kSkip) continue;
        bits = (bits << 6) | v;
        count += 6;
        if (count >= 8) {
            count -= 8;
            out[n++] = char(bits >> count);
            bits &= (1u << count) - 1;
        }
    }
}

std::string PpdBase64::decode(const char* text, size_t maxBytes) {
    if (!text || maxBytes == 0 || maxBytes >= size_t(INT_MAX)) return {};
    // Never more than three bytes for every four characters (and a partial
    // group gives at most two), so the text need only be measured that far.
    size_t length = strnlen(text, maxBytes / 3 * 4 + 4);
    std::string bytes(std::min(maxBytes, length / 4 * 3 + 2), '\0');
    bytes.resize(decodeInto(text, bytes.data(), bytes.size()));
    return bytes;
}

std::string PpdBase64::encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() > size_t(INT_MAX / 2)) return {};
    // Four characters per three bytes, padding, and the NUL libcups writes.
    std::vector<char> buffer((bytes.size() + 2) / 3 * 4 + 2);
    httpEncode64_2(buffer.data(), int(buffer.size()), bytes.data(), int(bytes.size()));
    return std::string(buffer.data());
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
