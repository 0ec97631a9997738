#include "foundation/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

constexpr int kNameAttempts = 64;

Error failure(const std::string& path, int error) { return Error{path + ": " + fileErrorReason(error)}; }

// A random name beside the destination; short, so a destination name near the
// file system's limit still leaves room for it.
std::string temporaryName(const std::string& folder) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = folder + "/.ppde-";
    for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// Opens a new temporary file in `folder`; never opens an existing name or a symlink.
int createTemporary(const std::string& folder, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName(folder);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk; a failure here
// leaves a complete file, so it is not reported.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string fileErrorReason(int error) {
    if (error == EISDIR) return "is a folder";
    return std::strerror(error);
}

Result<bool> safeWrite(const std::string& path, std::string_view bytes, FileAccess access) {
    return safeWrite(path, bytes, access, {});
}

Result<bool> safeWrite(const std::string& path, std::string_view bytes, FileAccess access, const WriteCheck& check) {
    if (path.empty()) return Error{"<no file>: no file name given"};
    struct stat existing {};
    bool replacing = ::lstat(path.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) return failure(path, EISDIR);
    if (replacing && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
        return Error{path + ": not a regular file"};

    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string temporary;
    int fd = createTemporary(folder, access == FileAccess::Private ? 0600 : 0666, temporary);
    if (fd < 0) return failure(path, errno);

    bool written = writeAll(fd, bytes);
    // A replaced regular file keeps who may read it; the umask decided for a new one.
    if (written && replacing && S_ISREG(existing.st_mode)) written = ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (written) written = ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && check) {
        if (auto checked = check(temporary); !checked) {
            ::unlink(temporary.c_str());
            return checked;
        }
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(path, error);
    }
    syncFolder(folder);
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
