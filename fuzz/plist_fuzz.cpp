// Feeds arbitrary bytes to the property-list and JSON readers, and writes
// whatever they accept back out: neither may crash, hang or run out of memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto value = foundation::readValue(bytes, "fuzz");
    if (value) {
        foundation::PropertyList::writeXml(*value);
        foundation::PropertyList::writeBinary(*value);
        foundation::toJsonText(*value);
    }
    return 0;
}
