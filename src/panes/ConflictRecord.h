#pragma once
// What matching one control's conflict rules for one value found: the own
// pattern's match, the other options taking part and, for "conflict" rules,
// the values to give other options; for "unrestorable_conflict" rules the
// message's title and closing sentence. For every keyword the first entry
// found wins; later ones for the same keyword are ignored.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

struct ConflictRecord {
    int conflictedTypeSelf = 0;
    std::string conflictedValueSelf;
    std::vector<std::string> conflictedKeyList;
    foundation::Dictionary conflictedTypeOthersDict;   // keyword -> match type
    foundation::Dictionary conflictedValueOthersDict;  // keyword -> threshold
    std::vector<std::string> restoreKeyList;
    foundation::Dictionary restoreDict;                // keyword -> value to give it
    std::optional<std::string> title;
    std::optional<std::string> message;

    ConflictRecord() = default;
    ConflictRecord(int typeSelf, std::string valueSelf)
        : conflictedTypeSelf(typeSelf), conflictedValueSelf(std::move(valueSelf)) {}

    void addConflicted(const std::string& keyword, int type, const std::string& threshold);
    void addRestore(const std::string& keyword, const std::string& value);
    // Takes the other record's conflicted keywords and restorations (first entries still win).
    void merge(const ConflictRecord& other);

    int typeOf(const std::string& keyword) const;
    std::string thresholdOf(const std::string& keyword) const;
    std::string restoreValueOf(const std::string& keyword) const;

    // The record in its dictionary form ("conflictedTypeSelf", ...).
    foundation::Dictionary toDictionary() const;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
