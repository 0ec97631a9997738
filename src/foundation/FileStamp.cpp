/*
 * Turns one stat call into a comparable stamp, folding seconds and nanoseconds into one integer: 2
 * s and 5 ns become 2000000005.
 */
#include "foundation/FileStamp.h"

#include <sys/stat.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

FileStamp fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, S_ISREG(st.st_mode), int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
