/*
 * Answers repeated reads of a property list from a process-wide map keyed by path, and goes to
 * PropertyList::readFile only when the path is not kept or its stamp differs. The lock covers just
 * the look-up and the store, so two threads may read the same file at once and the later store
 * wins.
 */
#include "foundation/SharedPropertyList.h"

#include <map>
#include <mutex>

#include "foundation/FileStamp.h"
#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

struct Entry {
    FileStamp stamp;
    std::shared_ptr<const Value> value;
};

struct Cache {
    std::mutex lock;
    std::map<std::string, Entry> entries;
};

// Never destroyed: freeing every kept file as the process exits is work
// nobody needs.
Cache& cache() {
    static Cache& c = *new Cache;
    return c;
}

}  // namespace

Result<std::shared_ptr<const Value>> SharedPropertyList::readFile(const std::string& path) {
    // Taken before the read: if the file changes in between, the kept copy carries the older stamp
    // and the next call reads again.
    const FileStamp stamp = fileStamp(path);
    const bool stamped = stamp.regular;
    Cache& c = cache();
    if (stamped) {
        std::lock_guard<std::mutex> hold(c.lock);
        auto it = c.entries.find(path);
        if (it != c.entries.end() && it->second.stamp == stamp) return it->second.value;
    }
    auto read = PropertyList::readFile(path);
    if (!read) return Error{read.error()};
    auto value = std::make_shared<const Value>(std::move(read).value());
    if (stamped) {
        std::lock_guard<std::mutex> hold(c.lock);
        c.entries[path] = {stamp, value};
    }
    return value;
}

void SharedPropertyList::clear() {
    Cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    c.entries.clear();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
