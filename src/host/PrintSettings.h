#pragma once
// The job's print settings as the print dialog keeps them: named entries
// (texts and numbers), the duplex mode, the collate flag and the copies.
// Saved and read as a property list, so a later dialog can restore a job.
#include <string>
#include <string_view>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Status codes of the print-settings functions.
enum : int {
    kPMNoError = 0,
    kPMInvalidParameter = -50,
    kPMKeyNotFound = -9589,
};

// The standard duplex modes.
enum PMDuplexMode : int {
    kPMDuplexNone = 1,
    kPMDuplexNoTumble = 2,
    kPMDuplexTumble = 3,
    kPMSimplexTumble = 4,
};

// The prefix of the panel's own entries, the only entries that go out with a job.
inline constexpr std::string_view kCustomEntryPrefix = "jp.co.halvern.print.PrintSettingsTicket.";

class PPDE_EXPORT PrintSettings {
public:
    // True for a key of the panel's own entries (kCustomEntryPrefix and a keyword).
    static bool isCustomEntry(std::string_view key) {
        return key.size() > kCustomEntryPrefix.size() && key.substr(0, kCustomEntryPrefix.size()) == kCustomEntryPrefix;
    }

    // PMPrintSettingsGetValue: kPMKeyNotFound when the key has no entry.
    int getValue(const std::string& key, foundation::Value& out) const;
    // PMPrintSettingsSetValue: texts and numbers are kept; null removes the entry;
    // any other kind of value is refused with kPMInvalidParameter.
    int setValue(const std::string& key, const foundation::Value& value);
    const foundation::Dictionary& entries() const { return entries_; }

    int duplex() const { return duplex_; }
    // Modes outside 1 to 4 are refused with kPMInvalidParameter.
    int setDuplex(int mode);
    bool collate() const { return collate_; }
    void setCollate(bool on) { collate_ = on; }
    int copies() const { return copies_; }
    // At least one copy; kPMInvalidParameter otherwise.
    int setCopies(int copies);
    // The IPP orientation (3 portrait to 6 reverse portrait); others are refused.
    int orientation() const { return orientation_; }
    int setOrientation(int orientation);
    // The pages to print as IPP page ranges ("1-3,5"); empty for every page.
    // A text that is no such list is refused with kPMInvalidParameter.
    const std::string& pageRanges() const { return pageRanges_; }
    int setPageRanges(const std::string& ranges);

    // The PPD choices the job's panels marked (main keyword -> choice), so
    // that a later dialog on the same queue marks them again.
    const foundation::Dictionary& ppdChoices() const { return ppdChoices_; }
    void setPpdChoice(const std::string& mainKeyword, const std::string& choice) { ppdChoices_.set(mainKeyword, choice); }

    // {"entries": {...}, "ppd": {...}, "duplex": n, "collate": b, "copies": n,
    //  "orientation": n, "pageRanges": text}
    foundation::Value toPropertyList() const;
    // Reads what toPropertyList wrote; entries that are not texts or numbers
    // and out-of-range values are refused with the reason.
    static foundation::Result<PrintSettings> fromPropertyList(const foundation::Value& root);
    foundation::Result<bool> writeFile(const std::string& path) const;
    static foundation::Result<PrintSettings> readFile(const std::string& path);

    bool operator==(const PrintSettings&) const = default;

private:
    foundation::Dictionary entries_;
    foundation::Dictionary ppdChoices_;
    int duplex_ = kPMDuplexNone;
    bool collate_ = true;
    int copies_ = 1;
    int orientation_ = 3;
    std::string pageRanges_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
