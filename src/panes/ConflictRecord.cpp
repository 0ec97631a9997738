/*
 * Collects the keywords in a conflict and the values to restore, and writes them out as a
 * dictionary. The lists keep the order of finding, while the dictionaries answer by keyword.
 * addConflicted and addRestore fill both together, and merge goes through them, so list and
 * dictionary keep matching.
 */
#include "panes/ConflictRecord.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

void ConflictRecord::addConflicted(const std::string& keyword, int type, const std::string& threshold) {
    // The type dictionary decides whether a keyword is known; a repeat changes neither type nor
    // threshold.
    if (conflictedTypeOthersDict.contains(keyword)) return;
    conflictedKeyList.push_back(keyword);
    conflictedTypeOthersDict.set(keyword, Value(type));
    conflictedValueOthersDict.set(keyword, Value(threshold));
}

void ConflictRecord::addRestore(const std::string& keyword, const std::string& value) {
    if (restoreDict.contains(keyword)) return;
    restoreKeyList.push_back(keyword);
    restoreDict.set(keyword, Value(value));
}

// This record's entries stay first and win. Its own match, title and message are left as they are,
// whatever the other holds.
void ConflictRecord::merge(const ConflictRecord& other) {
    for (const auto& k : other.conflictedKeyList) addConflicted(k, other.typeOf(k), other.thresholdOf(k));
    for (const auto& k : other.restoreKeyList) addRestore(k, other.restoreValueOf(k));
}

int ConflictRecord::typeOf(const std::string& keyword) const {
    return int(conflictedTypeOthersDict[keyword].intValue());
}
std::string ConflictRecord::thresholdOf(const std::string& keyword) const {
    return conflictedValueOthersDict.stringFor(keyword);
}
std::string ConflictRecord::restoreValueOf(const std::string& keyword) const { return restoreDict.stringFor(keyword); }

static Array textArray(const std::vector<std::string>& texts) {
    Array a;
    for (const auto& t : texts) a.emplace_back(t);
    return a;
}

Dictionary ConflictRecord::toDictionary() const {
    Dictionary d;
    d.set("conflictedTypeSelf", Value(conflictedTypeSelf));
    d.set("conflictedValueSelf", Value(conflictedValueSelf));
    d.set("conflictedKeyList", Value(textArray(conflictedKeyList)));
    d.set("conflictedTypeOthersDict", Value(conflictedTypeOthersDict));
    d.set("conflictedValueOthersDict", Value(conflictedValueOthersDict));
    // Without a title the restore entries are written even when empty; with a title they appear
    // only if there is something to restore.
    if (!restoreKeyList.empty() || !title) {
        d.set("restoreKeyList", Value(textArray(restoreKeyList)));
        d.set("restoreDict", Value(restoreDict));
    }
    if (title) d.set("title", Value(*title));
    if (message) d.set("message", Value(*message));
    return d;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
