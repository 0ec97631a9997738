#include "serverdata/PpdBase64.h"

#include <climits>
#include <vector>

#include <cups/cups.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::string PpdBase64::decode(const char* text, size_t maxBytes) {
    if (!text || maxBytes == 0 || maxBytes >= size_t(INT_MAX)) return {};
    // One byte more than wanted: httpDecode64_2 reserves the last byte for a NUL.
    std::vector<char> buffer(maxBytes + 1);
    int length = int(buffer.size());
    httpDecode64_2(buffer.data(), &length, text);
    if (length <= 0) return {};
    return std::string(buffer.data(), std::min(size_t(length), maxBytes));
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
