#include "toolkit/ViewAttributes.h"

#include <unordered_map>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

struct Entry {
    QPointer<QObject> owner;
    ViewAttributes attributes;
};

class Table {
public:
    Entry* live(const QObject* object) {
        auto it = entries_.find(object);
        if (it == entries_.end() || it->second.owner.data() != object) return nullptr;
        return &it->second;
    }

    Entry& make(QObject* object) {
        auto [it, added] = entries_.try_emplace(object);
        // A dead entry at this address belonged to a destroyed object.
        if (!added && it->second.owner.data() != object) it->second = Entry{};
        if (!it->second.owner) it->second.owner = object;
        if (added && entries_.size() >= sweepAt_) sweep();
        return it->second;
    }

private:
    // Drops the entries of destroyed objects; sweeping again only once the
    // table has doubled keeps the cost of sweeps in proportion to the entries made.
    void sweep() {
        std::erase_if(entries_, [](const auto& e) { return e.second.owner.isNull(); });
        sweepAt_ = std::max<size_t>(kFirstSweep, 2 * entries_.size());
    }

    static constexpr size_t kFirstSweep = 1024;
    std::unordered_map<const QObject*, Entry> entries_;
    size_t sweepAt_ = kFirstSweep;
};

// Never destroyed: views may outlive static destruction at exit.
Table& table() {
    static auto* t = new Table;
    return *t;
}

}  // namespace

ViewAttributes* ViewAttributeTable::find(const QObject* object) {
    if (!object) return nullptr;
    Entry* e = table().live(object);
    return e ? &e->attributes : nullptr;
}

ViewAttributes& ViewAttributeTable::of(QObject* object) { return table().make(object).attributes; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
