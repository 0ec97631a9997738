/*
 * Turns loosely typed data sets into vectors of plain structs. Each public reader hands collect
 * the number of texts it needs and a lambda that places them in a struct; collect runs every entry
 * through texts and keeps the ones that pass, in their original order.
 */
#include "serverdata/ServerDataEntries.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Calls `take` with the first `count` texts of every entry that has them.
template <class T, class Take>
std::vector<T> collect(const std::optional<foundation::Value>& dataSet, size_t count, Take take) {
    std::vector<T> out;
    if (!dataSet) return out;
    for (const foundation::Value& entry : dataSet->arrayOr())
        if (auto t = ServerDataEntries::texts(entry, count)) out.push_back(take(*t));
    return out;
}

}  // namespace

bool ServerDataEntries::hasEntries(const std::optional<foundation::Value>& dataSet) {
    // True says nothing about the entries themselves, so a reader may still return an empty
    // vector.
    return dataSet && dataSet->isArray() && !dataSet->array()->empty();
}

std::optional<std::vector<std::string>> ServerDataEntries::texts(const foundation::Value& entry, size_t count) {
    const foundation::Array* elements = entry.array();
    // Only a shorter entry is refused; with a count of 3, an entry of five elements passes and its
    // last two are never looked at.
    if (!elements || elements->size() < count) return std::nullopt;
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) {
        const std::string* s = (*elements)[i].string();
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

std::vector<ServerDataEntries::PaperTypeItem> ServerDataEntries::paperTypeItems(
    const std::optional<foundation::Value>& dataSet) {
    return collect<PaperTypeItem>(dataSet, 2, [](auto& t) { return PaperTypeItem{t[0], t[1]}; });
}

std::vector<ServerDataEntries::SpotColor> ServerDataEntries::spotColors(const std::optional<foundation::Value>& dataSet) {
    return collect<SpotColor>(dataSet, 10, [](auto& t) {
        // The texts are matched to members by position, so reordering SpotColor's members would
        // silently mix up the values.
        return SpotColor{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]};
    });
}

std::vector<ServerDataEntries::ResourceFile> ServerDataEntries::specialTonerFiles(
    const std::optional<foundation::Value>& dataSet) {
    // These entries carry no type, so calibrationType stays empty.
    return collect<ResourceFile>(dataSet, 3, [](auto& t) { return ResourceFile{t[0], t[1], t[2], ""}; });
}

std::vector<ServerDataEntries::ResourceFile> ServerDataEntries::calibrationFiles(
    const std::optional<foundation::Value>& dataSet) {
    return collect<ResourceFile>(dataSet, 4, [](auto& t) { return ResourceFile{t[0], t[1], t[2], t[3]}; });
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
