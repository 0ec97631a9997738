#pragma once
// Reading and writing XML and binary property lists (libplist's C API).
// Hostile input is checked before libplist sees it: nesting deeper than
// kMaxNesting, binary object graphs with cycles, bad offsets or a tree that
// would expand past kMaxNodes are refused with a reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace foundation {

class PPDE_EXPORT PropertyList {
public:
    static constexpr int kMaxNesting = 256;
    static constexpr uint64_t kMaxNodes = 4'000'000;
    static constexpr uint64_t kMaxFileBytes = 512ull * 1024 * 1024;

    // Reads XML or binary (told apart by the bytes). `source` names the input in errors.
    static Result<Value> read(std::string_view bytes, const std::string& source = "<memory>");
    static Result<Value> readFile(const std::string& path);

    static std::string writeXml(const Value& root);
    static std::vector<uint8_t> writeBinary(const Value& root);
    // Writes through safeWrite: a reader never sees half a file.
    static Result<bool> writeXmlFile(const Value& root, const std::string& path);

    static bool looksBinary(std::string_view bytes);
};

// Reads a whole file; fails with the system's reason.
PPDE_EXPORT Result<std::string> readFileBytes(const std::string& path, uint64_t maxBytes = PropertyList::kMaxFileBytes);

}  // namespace foundation
