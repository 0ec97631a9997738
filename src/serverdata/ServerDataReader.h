#pragma once
// Reads the server data sets that the printing system keeps in the queue's
// PPD: a set named N is a run of attributes N0000, N0001, ... (format
// "%s%04X") up to the first missing one; each value is Base64 text, the
// decoded bytes of all of them form one zlib stream, and the inflated bytes
// are a property list.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

typedef struct ppd_file_s ppd_file_t;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class ServerDataReader {
public:
    struct FreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };
    // Bytes allocated with malloc, NUL-terminated after the data.
    using DataBuffer = std::unique_ptr<char, FreeDeleter>;

    // Bytes one attribute value carries at most (212 Base64 characters).
    static constexpr size_t kBytesPerAttribute = 159;
    static constexpr size_t kInitialBufferSize = 256;
    // No output buffer may pass this size.
    static constexpr size_t kBufferSizeLimit = 0xFFFFFF;
    // The buffer starts at 256 bytes, doubles below 2048 and then grows by
    // 2048; the last size of that run not above the limit is where the
    // reading stops. Kept as the cap even though the buffer now grows
    // geometrically, so that every set reads to the same bytes.
    static constexpr size_t largestBufferSize() {
        size_t size = kInitialBufferSize;
        for (;;) {
            size_t next = size < 2048 ? size * 2 : size + 2048;
            if (next > kBufferSizeLimit) return size;
            size = next;
        }
    }

    // "N" and 3 give "N0003".
    static std::string attributeName(std::string_view name, unsigned index);

    // The inflated bytes of the set `name` in `ppd`, followed by a NUL; `size`
    // is set to their number (0 first). Null without PPD or name, when N0000
    // is missing, or when memory for the output runs out. Inflate errors go to
    // the developer's log and end the reading of that attribute.
    static DataBuffer ppdxReadData(ppd_file_t* ppd, std::string_view name, size_t& size);
    // As above; `cut` tells whether the set held more than largestBufferSize()
    // bytes, so that the answer is only its beginning.
    static DataBuffer ppdxReadData(ppd_file_t* ppd, std::string_view name, size_t& size, bool& cut);

    // The set parsed as a property list; none when missing or not parsable.
    static std::optional<foundation::Value> sendCommand(ppd_file_t* ppd, std::string_view name);

    // Why a set that was cut is not read (the cap in bytes).
    static std::string cutReason();

    // The names of the sets in the PPD (attributes ending in "0000"), in file order.
    static std::vector<std::string> dataSetNames(ppd_file_t* ppd);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
