#include "host/PpdShape.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>

#include "foundation/FileStamp.h"
#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The files that passed, with the stamp they had: the print dialog and the
// panel open the same PPD, and a file that has not changed keeps its verdict.
struct PassedFiles {
    std::mutex lock;
    std::map<std::string, foundation::FileStamp> stamps;
};

PassedFiles& passedFiles() {
    static PassedFiles passed;
    return passed;
}

// The file's own name, so that the names it is opened by (relative, through
// links) share its verdict.
std::string fileKey(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::canonical(path, ec);
    return ec ? path : canonical.string();
}

}  // namespace

foundation::Result<bool> PpdShape::check(const std::string& path) {
    const foundation::FileStamp stamp = foundation::fileStamp(path);
    const std::string key = stamp.regular ? fileKey(path) : path;
    PassedFiles& passed = passedFiles();
    if (stamp.regular) {
        std::lock_guard<std::mutex> held(passed.lock);
        if (auto it = passed.stamps.find(key); it != passed.stamps.end() && it->second == stamp) return true;
    }
    auto measured = measure(path);
    std::lock_guard<std::mutex> held(passed.lock);
    if (measured && stamp.regular && foundation::fileStamp(path) == stamp) passed.stamps[key] = stamp;
    else passed.stamps.erase(key);
    return measured;
}

foundation::Result<bool> PpdShape::measure(const std::string& path) {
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
