#pragma once
// What a favorite asks for that the press or its print server does not offer
// now. A favorite saved months ago may name a finisher that was removed, an
// output tray or feeder that is gone, a paper type, special-toner file,
// calibration file or spot colour the server no longer lists. The device and
// server data sets say what is offered today; this check compares the
// favorite's values with them.
//
// A data set that is missing or empty says nothing about the press, so the
// options it governs are never reported then (the panel keeps or hides their
// controls as it always does).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class UIDescription;

class FavoriteHealthCheck {
public:
    // A server data set by its command name ("DeviceList"), or none.
    using DataSetSource = std::function<std::optional<foundation::Value>(const std::string& commandName)>;

    struct Unavailable {
        std::string keyword;  // the option's internal keyword
        std::string value;    // the value asked for (one spot colour of a list)
        std::string reason;   // localised, for people
        bool operator==(const Unavailable&) const = default;
    };

    // `describedPaperTypes`: for each paper-type keyword, the choices the UI
    // description itself offers (the server's paper types come on top).
    FavoriteHealthCheck(DataSetSource source, std::map<std::string, std::set<std::string>> describedPaperTypes);
    // The same, with the paper-type choices taken from the description.
    FavoriteHealthCheck(DataSetSource source, const UIDescription& description);

    // The options of `internalOptions` (internal keywords) whose values
    // cannot be honoured now, in a fixed order of the options.
    std::vector<Unavailable> check(const foundation::Dictionary& internalOptions) const;

    // [{"keyword", "value", "reason"}, ...]
    static foundation::Array toArray(const std::vector<Unavailable>& unavailable);
    // The paper-type keywords of the tray dialogs.
    static const std::vector<std::string>& paperTypeKeywords();

private:
    void checkFinishing(const foundation::Dictionary& options, std::vector<Unavailable>& out) const;
    void checkTrays(const foundation::Dictionary& options, std::vector<Unavailable>& out) const;
    void checkPaperTypes(const foundation::Dictionary& options, std::vector<Unavailable>& out) const;
    void checkServerFiles(const foundation::Dictionary& options, std::vector<Unavailable>& out) const;
    void checkSpotColors(const foundation::Dictionary& options, std::vector<Unavailable>& out) const;
    std::optional<foundation::Value> dataSet(const std::string& commandName) const;

    DataSetSource source_;
    std::map<std::string, std::set<std::string>> describedPaperTypes_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
