#pragma once
// The one writer of every file the system writes: favorites, settings, PPDs,
// property lists. The bytes go to a temporary file created exclusively
// (O_CREAT | O_EXCL | O_NOFOLLOW, a random name) in the destination's folder,
// are flushed to disk, and the file is renamed over the destination. A reader
// never sees half a file, a name planted in the folder is never followed, and a
// symlink at the destination is replaced rather than written through.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/Export.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

enum class FileAccess {
    Shared,   // readable as the user's umask allows (0666 & ~umask)
    Private,  // owner only (0600): for files that hold secrets
};

// Writes `bytes` as the whole file at `path`. An existing file keeps its
// permission bits. Fails with "PATH: reason" and leaves the destination as it
// was: a folder at `path` is "is a folder", a missing folder, a full disk or a
// read-only folder give the system's reason.
PPDE_EXPORT Result<bool> safeWrite(const std::string& path, std::string_view bytes,
                                   FileAccess access = FileAccess::Shared);

// Checks the complete temporary file (given by its path) before it replaces
// the destination; a failure is answered as it stands.
using WriteCheck = std::function<Result<bool>(const std::string& temporaryPath)>;

// As above, but the destination is replaced only once `check` accepts the
// written file: a result that does not read back never replaces its input.
PPDE_EXPORT Result<bool> safeWrite(const std::string& path, std::string_view bytes, FileAccess access,
                                   const WriteCheck& check);

// The words for a failed file operation's errno, as errors of files show them
// ("is a folder" for EISDIR, the system's text otherwise).
PPDE_EXPORT std::string fileErrorReason(int error);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
