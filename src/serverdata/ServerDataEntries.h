#pragma once
// The entries of the server data sets that the dialogs read, taken apart by
// their fixed formats. An entry is an array of texts; an entry that is not an
// array, is shorter than its format or holds a non-text where a text is read
// is skipped, so a foreign or damaged set shows fewer items, never wrong ones.
#include <optional>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT ServerDataEntries {
public:
    // "PrePostDevice": 0 menu title (shown unchanged), 1 the choice it selects.
    struct PaperTypeItem {
        std::string title;
        std::string choice;
        bool operator==(const PaperTypeItem&) const = default;
    };
    // "CmsSpotGetAll": 10 texts; cyan to black are whole percentages.
    struct SpotColor {
        std::string inkType, category, name, L, a, b, cyan, magenta, yellow, black;
        bool operator==(const SpotColor&) const = default;
    };
    // "JobResource-SPECIAL_TONER" (3 texts) and "CalibFile" (4, with the type:
    // "0" CMYK, "1" special toner front, "2" special toner back).
    struct ResourceFile {
        std::string fileName, comment, time, calibrationType;
        bool operator==(const ResourceFile&) const = default;
    };

    // A set carries information only when it is present and a non-empty array.
    static bool hasEntries(const std::optional<foundation::Value>& dataSet);

    static std::vector<PaperTypeItem> paperTypeItems(const std::optional<foundation::Value>& dataSet);
    static std::vector<SpotColor> spotColors(const std::optional<foundation::Value>& dataSet);
    static std::vector<ResourceFile> specialTonerFiles(const std::optional<foundation::Value>& dataSet);
    static std::vector<ResourceFile> calibrationFiles(const std::optional<foundation::Value>& dataSet);

    // The first `count` elements of an entry as texts; none when the entry is
    // not an array, is shorter, or one of them is not a text.
    static std::optional<std::vector<std::string>> texts(const foundation::Value& entry, size_t count);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
