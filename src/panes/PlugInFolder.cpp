#include "panes/PlugInFolder.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <ctime>

#include <dirent.h>
#include <sys/stat.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::PlugInFolder {

namespace fs = std::filesystem;

namespace {

// What tells a listed folder from the one that was listed: adding, removing
// or renaming an entry changes its modification time, and replacing the
// folder changes its inode.
struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modified = 0;  // nanoseconds
    int64_t changed = 0;
    bool operator==(const FolderStamp&) const = default;
};

FolderStamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

struct Walk {
    std::vector<fs::path> bundles;
    std::vector<std::pair<std::string, FolderStamp>> folders;  // every folder listed
};

// Whether a file name's extension (after its last dot, a leading dot not
// counting) is ".bundle".
bool hasBundleExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot != 0 && name.substr(dot) == ".bundle";
}

// Adds the entries named "*.bundle" below `folder`, depth first in the order
// the system lists them, and the stamp of each folder listed, taken before
// its listing (a change during the listing then shows at the next check). A
// folder that cannot be read ends the whole walk (false). The system's entry
// types spare a status call per entry.
bool walk(const fs::path& folder, Walk& into) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    struct stat st {};
    if (fstat(dirfd(dir), &st) != 0) {
        closedir(dir);
        return false;
    }
    into.folders.emplace_back(folder.string(), stampOf(st));
    bool ok = true;
    errno = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const bool bundle = hasBundleExtension(name);
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat entrySt {};
            if (lstat((folder / name).c_str(), &entrySt) != 0) {
                ok = false;
                break;
            }
            isFolder = S_ISDIR(entrySt.st_mode);
        }
        if (!bundle && !isFolder) continue;
        const fs::path path = folder / name;
        if (bundle) into.bundles.push_back(path);
        if (isFolder && !walk(path, into)) {
            ok = false;
            break;
        }
        errno = 0;
    }
    if (ok && errno != 0) ok = false;  // the listing itself failed
    closedir(dir);
    return ok;
}

// Folder times come from a coarse clock (a few milliseconds; whole seconds,
// or two, on some file systems): a folder changed again within the tick of
// its stamp would keep that stamp. A walk is kept only when every folder it
// listed was last changed well before the walk began; a later change then
// always gives a later time.
constexpr int64_t kSettledNanoseconds = 3'000'000'000;

int64_t nowNanoseconds() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool settled(const Walk& walk, int64_t began) {
    return std::all_of(walk.folders.begin(), walk.folders.end(),
                       [began](const auto& folder) { return folder.second.modified < began - kSettledNanoseconds; });
}

bool unchanged(const Walk& kept) {
    for (const auto& [path, stamp] : kept.folders) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !(stampOf(st) == stamp)) return false;
    }
    return true;
}

std::mutex& keptMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, Walk>& kept() {
    static std::map<std::string, Walk> walks;
    return walks;
}

}  // namespace

std::vector<fs::path> bundlesBelow(const fs::path& folder) {
    std::lock_guard lock(keptMutex());
    auto& walks = kept();
    if (auto found = walks.find(folder.string()); found != walks.end()) {
        if (unchanged(found->second)) return found->second.bundles;
        walks.erase(found);
    }
    Walk fresh;
    const int64_t began = nowNanoseconds();
    const bool complete = walk(folder, fresh);
    std::sort(fresh.bundles.begin(), fresh.bundles.end());  // a stable order whatever the file system gives
    if (!complete || !settled(fresh, began)) return fresh.bundles;
    return walks.emplace(folder.string(), std::move(fresh)).first->second.bundles;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::PlugInFolder
