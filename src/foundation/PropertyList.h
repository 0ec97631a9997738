#pragma once
// Reading and writing XML and binary property lists (libplist's C API).
// Hostile input is checked before libplist sees it: nesting deeper than
// kMaxNesting, more than kMaxNodes nodes, XML dictionaries of more than
// kMaxDictionaryKeys keys, binary object graphs with cycles or bad offsets
// are refused with a reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

class PPDE_EXPORT PropertyList {
public:
    static constexpr int kMaxNesting = 256;
    // Nodes of one list (XML elements, or the expanded binary tree); libplist
    // takes about 140 bytes per node and the value as much again.
    static constexpr uint64_t kMaxNodes = 500'000;
    // Keys of one XML dictionary: libplist 2.2 compares each new key with
    // every earlier one, so the time grows with the square of the keys.
    static constexpr uint64_t kMaxDictionaryKeys = 10'000;
    // Bytes of texts and data of a binary list once shared objects are
    // expanded (libplist copies an object for every reference to it).
    static constexpr uint64_t kMaxExpandedBytes = 48ull * 1024 * 1024;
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
// The same into `bytes`, whose storage is reused: a caller that reads many
// files one after the other keeps one buffer instead of allocating (and
// filling) a new one for each. `bytes` is left empty on a failure.
PPDE_EXPORT Result<bool> readFileBytesInto(const std::string& path, std::string& bytes,
                                           uint64_t maxBytes = PropertyList::kMaxFileBytes);

// The buffer files are read into before they are parsed, kept by the thread
// from one file to the next: a new buffer for every file costs an allocation
// of the file's size, which also makes the allocator sort every small block
// freed since (the nodes of the last file parsed). A buffer grown past a
// megabyte by a large file is let go of, so that it does not stay.
class PPDE_EXPORT ReadBuffer {
public:
    ReadBuffer();
    ~ReadBuffer();
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    std::string& bytes() { return *bytes_; }

private:
    static constexpr size_t kMaxKeptBytes = 1024 * 1024;
    bool kept_;
    std::string own_;
    std::string* bytes_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
