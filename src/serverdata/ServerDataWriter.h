#pragma once
// Writes server data sets into a PPD in the form ServerDataReader reads: the
// set as an XML property list, deflated into one zlib stream, cut into
// pieces of ServerDataReader::kBytesPerAttribute bytes, each piece Base64 in
// a quoted attribute N0000, N0001, ... on a line of its own.
#include <string>
#include <string_view>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class ServerDataWriter {
public:
    // Longest name whose attribute lines stay within the PPD's 255 bytes.
    static constexpr size_t kMaxNameLength = 33;

    // Letters, digits, "-", "_" and "." only, 1 to kMaxNameLength of them.
    static bool isValidName(std::string_view name);

    // The zlib stream of `bytes`.
    static std::string deflateBytes(std::string_view bytes);

    // The attribute lines that store `stream` (already compressed) as set
    // `name`, each ending in `lineEnd`.
    static std::string attributeLines(std::string_view name, std::string_view stream, std::string_view lineEnd = "\n");

    // `ppdText` without any attribute of the set `name` (names compare
    // without regard to case, as the PPD lookup does).
    static std::string removeDataSet(std::string_view ppdText, std::string_view name);

    // `ppdText` with `dataSet` (whose root must be an array) stored as
    // `name`, replacing an earlier set of that name; the lines are appended
    // at the end with the file's own line ending.
    static foundation::Result<std::string> embed(std::string_view ppdText, std::string_view name,
                                                 const foundation::Value& dataSet);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
