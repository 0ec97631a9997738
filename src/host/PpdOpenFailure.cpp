/*
 * Turns a failed PPD open into one line of text by trying the file itself first and falling back
 * on the status libcups kept.
 */
#include "host/PpdOpenFailure.h"

#include <cups/ppd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::string unopenableFileReason(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return foundation::fileErrorReason(errno);
    if (S_ISDIR(info.st_mode)) return foundation::fileErrorReason(EISDIR);
    // Only a real open shows whether this process may read the file; stat succeeds without read
    // permission.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return foundation::fileErrorReason(errno);
    close(fd);
    return {};
}

std::string ppdOpenFailure(const std::string& path) {
    int line = 0;
    // Taken before the file is probed, so that it still describes the failed ppdOpenFile.
    const ppd_status_t status = ppdLastError(&line);
    // libcups's own words for a file it could not read say nothing of why.
    if (std::string reason = unopenableFileReason(path); !reason.empty()) return path + ": " + reason;
    std::string reason = path + ": not a PPD file (" + ppdErrorString(status);
    if (line > 0) reason += " on line " + std::to_string(line);
    return reason + ")";
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
