/*
 * Compares the option values of a favorite with lists built from device and server data sets and
 * collects the values those lists lack. The constructors store the data set source and the paper
 * types of the UI description; check() then passes one result vector through a series of group
 * checks, which append to it in turn. Each group check fetches its sets through dataSet() and
 * reads option values through askedFor(), so both sides are compared as text. Nothing fetched is
 * kept between calls, so a later check() asks the source again. toArray() turns the result into
 * plain dictionaries.
 */
#include "favorites/FavoriteHealthCheck.h"

#include <algorithm>

#include "foundation/LocalizedString.h"
#include "options/IOTOptionUpdater.h"
#include "panes/controls/UIDescription.h"
#include "serverdata/ServerDataEntries.h"
#include "serverdata/ServerDataLists.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

// Falls back to the key itself when there is no localized string, so a report has a text even
// then.
std::string reason(const std::string& key) { return BSLocalizedString(key).value_or(key); }

// The value the favorite asks for, as text; none for a missing or empty one.
std::optional<std::string> askedFor(const Dictionary& options, const std::string& keyword) {
    const Value* v = options.find(keyword);
    if (!v || v->isNull()) return std::nullopt;
    // A value that is not a string is compared by its description, since the lists it is looked up
    // in hold strings.
    std::string text = v->isString() ? *v->string() : v->description();
    if (text.empty()) return std::nullopt;
    return text;
}

// The option keywords of a built item list ([title key, keyword] items).
std::set<std::string> keywordsOf(const Array& items) {
    std::set<std::string> out;
    for (const Value& item : items) {
        const Array& pair = item.arrayOr();
        // Items with fewer than two elements, or whose second element is not a string, add no
        // keyword.
        if (pair.size() >= 2 && pair[1].isString()) out.insert(*pair[1].string());
    }
    return out;
}

// Ties an option to the function that fills its groups. That function takes the capabilities first
// and the keywords second, and checkFinishing pairs the two lists by index: capabilities[g] is
// what the values in keywords[g] need.
struct FinishingControl {
    const char* keyword;
    void (*groups)(IOTOptionUpdater::Groups&, IOTOptionUpdater::Groups&);
};

constexpr FinishingControl kFinishing[] = {
    {"StapleMode", &IOTOptionUpdater::getStapleOptionsWithKeyDevices},
    {"Punch_PunchHoles", &IOTOptionUpdater::getPunchOptionsWithKeyDevices},
    {"Fold", &IOTOptionUpdater::getFoldOptionsWithKeyDevices},
};

// Options that name a file of a server list, with the calibration type the
// file must have ("" for any).
struct ServerFileOption {
    const char* keyword;
    const char* command;
    const char* calibrationType;
    const char* reasonKey;
};

constexpr ServerFileOption kServerFiles[] = {
    {"SpTonerPatternNameFront", ServerDataLists::kSpecialToner, "", "Favorite check no special-toner file"},
    {"ImpSpTonerPatternNameFront", ServerDataLists::kSpecialToner, "", "Favorite check no special-toner file"},
    {"SpTonerPatternNameBack", ServerDataLists::kSpecialToner, "", "Favorite check no special-toner file"},
    {"ImpSpTonerPatternNameBack", ServerDataLists::kSpecialToner, "", "Favorite check no special-toner file"},
    {"SpTonerCalibrationFront", ServerDataLists::kCalibFile, "1", "Favorite check no calibration file"},
    {"SpTonerCalibrationBack", ServerDataLists::kCalibFile, "2", "Favorite check no calibration file"},
};

// Kept apart from kServerFiles because one value here can hold several names, which are looked up
// one by one.
constexpr const char* kSpotColorOptions[] = {"SpTonerPlateReplaceSpotNameFront", "SpTonerPlateReplaceSpotNameBack"};

}  // namespace

FavoriteHealthCheck::FavoriteHealthCheck(DataSetSource source, std::map<std::string, std::set<std::string>> described)
    : source_(std::move(source)), describedPaperTypes_(std::move(described)) {}

FavoriteHealthCheck::FavoriteHealthCheck(DataSetSource source, const UIDescription& description)
    : source_(std::move(source)) {
    for (const std::string& keyword : paperTypeKeywords()) {
        auto control = description.find(keyword);
        if (!control) continue;
        // The entry is created as soon as the control is found, even if it has no choices. A
        // keyword without a control gets no entry, and checkPaperTypes then goes by the server's
        // list alone.
        std::set<std::string>& choices = describedPaperTypes_[keyword];
        for (const auto& choice : control->choices())
            if (!choice.separator) choices.insert(choice.choice);
    }
}

// The order here is the order in which paper types are reported. The last two literals have no
// comma between them and join into one long keyword; a comma there would split it into two
// different ones.
const std::vector<std::string>& FavoriteHealthCheck::paperTypeKeywords() {
    static const std::vector<std::string> keywords{
        "PaperTypeD", "PaperType_MediaTypeTabbed",
        "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
        "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass"};
    return keywords;
}

std::optional<Value> FavoriteHealthCheck::dataSet(const std::string& commandName) const {
    // Calling an empty std::function throws, so a check built without a source finds no data sets
    // and reports nothing.
    if (!source_) return std::nullopt;
    auto set = source_(commandName);
    if (!ServerDataEntries::hasEntries(set)) return std::nullopt;
    return set;
}

std::vector<FavoriteHealthCheck::Unavailable> FavoriteHealthCheck::check(const Dictionary& options) const {
    std::vector<Unavailable> out;
    checkFinishing(options, out);
    checkTrays(options, out);
    checkPaperTypes(options, out);
    checkServerFiles(options, out);
    checkSpotColors(options, out);
    return out;
}

// A finishing value belongs to a group of capabilities; the press must have
// one of them. Values of no group ("None") are always possible.
void FavoriteHealthCheck::checkFinishing(const Dictionary& options, std::vector<Unavailable>& out) const {
    auto devices = dataSet(ServerDataLists::kDeviceList);
    if (!devices) return;
    const Dictionary fitted = IOTOptionUpdater::convertArrayToDict(devices->arrayOr());
    for (const FinishingControl& control : kFinishing) {
        auto value = askedFor(options, control.keyword);
        if (!value) continue;
        IOTOptionUpdater::Groups capabilities, keywords;
        control.groups(capabilities, keywords);
        // The first group that holds the value decides and ends the search. For a value found only
        // in keywords[1], group 0 is skipped and capabilities[1] is tested. A value in no group
        // runs through the loop without a report.
        for (size_t g = 0; g < keywords.size() && g < capabilities.size(); ++g) {
            const auto& group = keywords[g];
            if (std::find(group.begin(), group.end(), *value) == group.end()) continue;
            if (!IOTOptionUpdater::isEnableWithDict(fitted, capabilities[g]))
                out.push_back({control.keyword, *value, reason("Favorite check no finisher")});
            break;
        }
    }
    // This option has no groups to look its value up in, so "None" has to be exempted by name.
    auto offset = askedFor(options, "OffsetMode");
    if (offset && *offset != "None" && !IOTOptionUpdater::isEnableWithDict(fitted, {"offset"}))
        out.push_back({"OffsetMode", *offset, reason("Favorite check no offset")});
}

// The trays offered are the lists the main pane builds from the device's
// output destinations and feeders.
void FavoriteHealthCheck::checkTrays(const Dictionary& options, std::vector<Unavailable>& out) const {
    // Output and input trays are judged independently: a missing stacker list must not keep the
    // feeders from being checked, hence no early return.
    if (auto stackers = dataSet(ServerDataLists::kStackerInfoList)) {
        Array items;
        IOTOptionUpdater::getOutputTrayArray(items, stackers->arrayOr());
        auto value = askedFor(options, "OutputTray");
        if (value && !keywordsOf(items).count(*value))
            out.push_back({"OutputTray", *value, reason("Favorite check no output tray")});
    }
    if (auto feeders = dataSet(ServerDataLists::kFeederInfoList)) {
        Array items;
        IOTOptionUpdater::getInputSlotArray(items, feeders->arrayOr(), {"0"}, {"25"}, true, false);
        auto value = askedFor(options, "NWInputSlot");
        if (value && !keywordsOf(items).count(*value))
            out.push_back({"NWInputSlot", *value, reason("Favorite check no input tray")});
    }
}

// Paper types: the description's own choices, and what the server lists now.
void FavoriteHealthCheck::checkPaperTypes(const Dictionary& options, std::vector<Unavailable>& out) const {
    auto server = dataSet(ServerDataLists::kPrePostDevice);
    // Leaves even though described choices may be known: without the server's list, a type missing
    // from the description could still be offered.
    if (!server) return;
    std::set<std::string> offered;
    for (const auto& item : ServerDataEntries::paperTypeItems(server)) offered.insert(item.choice);
    for (const std::string& keyword : paperTypeKeywords()) {
        auto value = askedFor(options, keyword);
        if (!value || offered.count(*value)) continue;
        auto described = describedPaperTypes_.find(keyword);
        if (described != describedPaperTypes_.end() && described->second.count(*value)) continue;
        out.push_back({keyword, *value, reason("Favorite check no paper type")});
    }
}

void FavoriteHealthCheck::checkServerFiles(const Dictionary& options, std::vector<Unavailable>& out) const {
    for (const ServerFileOption& option : kServerFiles) {
        auto value = askedFor(options, option.keyword);
        if (!value) continue;
        // Fetched only after the option is known to have a value, so the source is not asked on
        // behalf of unset options.
        auto set = dataSet(option.command);
        if (!set) continue;
        // The std::string makes this a comparison of characters; two plain char pointers would
        // compare addresses.
        const bool calibration = std::string(option.command) == ServerDataLists::kCalibFile;
        const auto files = calibration ? ServerDataEntries::calibrationFiles(set) : ServerDataEntries::specialTonerFiles(set);
        // Calibration files serve one side each; the type is matched as the file dialog matches it.
        const bool listed = std::any_of(files.begin(), files.end(), [&](const ServerDataEntries::ResourceFile& f) {
            // Name and type must match on the same entry, so a file of the right name listed only
            // with type "2" does not satisfy the front option, which needs "1".
            return f.fileName == *value && f.calibrationType.find(option.calibrationType) != std::string::npos;
        });
        if (!listed) out.push_back({option.keyword, *value, reason(option.reasonKey)});
    }
}

// A spot-colour option holds names separated by ","; each must be in the library.
void FavoriteHealthCheck::checkSpotColors(const Dictionary& options, std::vector<Unavailable>& out) const {
    // Loaded when the first option with a value needs it, then shared by the next one. The
    // optional tells a library not yet loaded from one that holds no names.
    std::optional<std::set<std::string>> library;
    for (const char* keyword : kSpotColorOptions) {
        auto value = askedFor(options, keyword);
        if (!value) continue;
        if (!library) {
            auto set = dataSet(ServerDataLists::kCmsSpotGetAll);
            // Both options depend on this one set, so without it there is nothing left to check.
            if (!set) return;
            library.emplace();
            for (const auto& color : ServerDataEntries::spotColors(set)) library->insert(color.name);
        }
        size_t start = 0;
        // For "Red,,Blue" (9 characters) start goes 0, 4, 5, 10: "Red", an empty name that is
        // skipped, "Blue", then the end. Names are not trimmed, so a space after a comma counts as
        // part of the name, and a missing name listed twice is reported twice.
        while (start <= value->size()) {
            size_t end = value->find(',', start);
            if (end == std::string::npos) end = value->size();
            const std::string name = value->substr(start, end - start);
            if (!name.empty() && !library->count(name)) out.push_back({keyword, name, reason("Favorite check no spot colour")});
            // Stepping past the separator also ends the loop: after the last name end equals the
            // size, so start becomes larger than it.
            start = end + 1;
        }
    }
}

Array FavoriteHealthCheck::toArray(const std::vector<Unavailable>& unavailable) {
    Array out;
    for (const Unavailable& u : unavailable)
        out.emplace_back(Dictionary{{"keyword", Value(u.keyword)}, {"value", Value(u.value)}, {"reason", Value(u.reason)}});
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
