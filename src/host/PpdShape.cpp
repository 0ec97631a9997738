#include "host/PpdShape.h"

#include <cerrno>
#include <fstream>
#include <string_view>

#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

foundation::Result<bool> PpdShape::check(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return foundation::Error{path + ": " + foundation::fileErrorReason(errno)};
    size_t options = 0, entries = 0;
    // The first bytes of the current line are enough to tell its kind; lines
    // end in LF, CR or CR LF as libcups reads them.
    std::string head;
    auto endLine = [&] {
        std::string_view h = head;
        if (h.size() >= 1 && h[0] == '*' && (h.size() < 2 || h[1] != '%')) {
            ++entries;
            if (h.substr(0, 7) == "*OpenUI" || h.substr(0, 10) == "*JCLOpenUI") ++options;
        }
        head.clear();
    };
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            char c = buffer[i];
            if (c == '\n' || c == '\r') endLine();
            else if (head.size() < 10) head += c;
        }
        if (options > kMaxOptions)
            return foundation::Error{path + ": more than " + std::to_string(kMaxOptions) + " options"};
        if (entries > kMaxEntries)
            return foundation::Error{path + ": more than " + std::to_string(kMaxEntries) + " entries"};
    }
    endLine();
    if (options > kMaxOptions) return foundation::Error{path + ": more than " + std::to_string(kMaxOptions) + " options"};
    if (entries > kMaxEntries) return foundation::Error{path + ": more than " + std::to_string(kMaxEntries) + " entries"};
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
