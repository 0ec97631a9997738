// Feeds arbitrary bytes to the profile reader (text decoding and line
// splitting): no crash, no hang, and every key it answers is non-empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "favorites/AppPreference.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto text = AppPreference::_profileText(bytes);
    if (!text) return 0;
    foundation::Dictionary profile = AppPreference::profileDictionaryWithText(*text);
    for (const auto& [key, value] : profile)
        if (key.empty() || key.find_first_of("\r\n=") != std::string::npos) std::abort();
    return 0;
}
