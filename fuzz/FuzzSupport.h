#pragma once
// What the fuzz targets share: a PPD opened from memory, a memory file for
// readers that take a path, one scratch folder per process for readers that
// take a folder (bundles, .lproj folders), and an offscreen application for
// targets that build widgets. Nothing here parses anything: the targets feed
// the bytes to the system's own readers.
#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <QApplication>

// libcups marks its PPD API deprecated; the targets open PPDs as the panel does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// Leaks that are not ours: libcups 2.4 leaks copied strings on some of its
// own error paths while opening a malformed PPD (before any handle reaches
// us), and fontconfig keeps the caches the offscreen platform makes for the
// process's lifetime.
extern "C" const char* __lsan_default_suppressions() { return "leak:_ppdOpen\nleak:libfontconfig.so\n"; }

namespace fuzz {

inline bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// The bytes as an anonymous memory file: it has a descriptor (libcups reads
// a PPD through one; fmemopen gives none) and a path below /proc that path
// readers open like any file, and it leaves nothing on disk.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
        if (fd_ >= 0 && (!writeAll(fd_, bytes) || lseek(fd_, 0, SEEK_SET) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~MemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Hands the descriptor over (for cupsFileOpenFd, which closes it).
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// libcups' reader on the bytes; the caller closes the handle with ppdClose.
inline ppd_file_t* openPpd(std::string_view bytes) {
    MemoryFile memory(bytes);
    if (!memory.ok()) return nullptr;
    const int fd = memory.release();
    cups_file_t* file = cupsFileOpenFd(fd, "r");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    ppd_file_t* ppd = ppdOpen2(file);
    cupsFileClose(file);
    return ppd;
}

// A folder of this process below $TMPDIR (else /tmp), emptied for every
// input and removed when the run ends normally.
class ScratchFolder {
public:
    static ScratchFolder& instance() {
        static ScratchFolder* folder = [] {
            auto* f = new ScratchFolder;
            std::atexit([] { instance().removeAll(); });
            return f;
        }();
        return *folder;
    }

    const std::string& path() const { return path_; }
    // Removes everything inside, so that no input sees what an earlier one wrote.
    void clear() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    // Writes the bytes at the relative path (folders created) and answers the full path.
    std::string write(const std::string& relative, std::string_view bytes) {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        if (FILE* f = std::fopen(full.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return full.string();
    }
    std::string folder(const std::string& relative) {
        const std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::error_code ec;
        std::filesystem::create_directories(full, ec);
        return full.string();
    }

private:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ppde-fuzz-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
        if (path_.empty()) std::abort();
    }
    void removeAll() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::string path_;
};

// An offscreen application for the targets that build widgets (call it from
// LLVMFuzzerInitialize, before any widget exists).
inline void startApplication(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "ppde-fuzz";
    static char* qtArgv[] = {name, nullptr};
    static QApplication* app = new QApplication(qtArgc, qtArgv);
    (void)app;
    (void)argc;
    (void)argv;
}

}  // namespace fuzz
