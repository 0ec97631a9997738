// The favorite health check against the device and server data sets.
#include <gtest/gtest.h>

#include <map>

#include "favorites/FavoriteHealthCheck.h"
#include "foundation/Json.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

// Takes the parsed value without testing for failure, so the JSON texts in these tests must be
// well formed.
Value json(const std::string& text) { return foundation::fromJsonText(text).value(); }

// One row per finding: "keyword=value" and the reason's key.
std::vector<std::string> findings(const std::map<std::string, std::string>& sets, const Dictionary& options,
                                  std::map<std::string, std::set<std::string>> described = {}) {
    // The check asks for its data by name through this callback. A name absent from sets gives
    // nullopt, a data set that could not be had, while a name mapped to "[]" gives an empty array;
    // the tests below need both cases.
    FavoriteHealthCheck check(
        [&](const std::string& name) -> std::optional<Value> {
            auto it = sets.find(name);
            if (it == sets.end()) return std::nullopt;
            return json(it->second);
        },
        std::move(described));
    std::vector<std::string> out;
    // Rows stay in the order the check returns them and duplicates are kept, so comparing whole
    // vectors also catches a finding that is repeated or out of place.
    for (const auto& u : check.check(options)) out.push_back(u.keyword + "=" + u.value + " (" + u.reason + ")");
    return out;
}

// The adjacent literals join into a single option keyword, so no separator may slip in between
// them.
const std::string kBypassPaper =
    "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
    "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";

}  // namespace

// Runs one option at a time against filled data sets, then one option that names several spot
// colours. That last one yields a row per missing colour: of "Gold,Silver,,Rose", Gold is listed
// and the empty part asks for nothing, which leaves Silver and Rose.
TEST(FavoriteHealthCheck, NamesWhatThePressAndItsServerNoLongerOffer) {
    // Some rows are here to be refused. zFold appears first as "true" and then as "false", so a
    // Z-fold is reported; "short" has one column where the usable pattern has three; and the last
    // column of CalibFile decides the side, so cal-front passes for the front only and cal-cmyk,
    // with "0", fails for the front.
    const std::map<std::string, std::string> sets = {
        {"DeviceList", R"([["true", "doubleStitch"], ["true", "zFold"], ["false", "zFold"], ["false", "offset"]])"},
        {"StackerInfoList", R"([["9"], ["16"]])"},
        {"FeederInfoList", R"([["2"], ["3"]])"},
        {"PrePostDevice", R"([["Heavy 300", "Srv300"]])"},
        {"JobResource-SPECIAL_TONER", R"([["pattern-a", "", ""], ["short"]])"},
        {"CalibFile", R"([["cal-front", "", "", "1"], ["cal-cmyk", "", "", "0"]])"},
        {"CmsSpotGetAll", R"([["i", "c", "Gold", "0", "0", "0", "0", "0", "0", "0"]])"},
    };
    struct Case {
        const char* keyword;
        std::string value;
        const char* found;  // the reason key, or "" when the value can be honoured
    } cases[] = {
        {"StapleMode", "TopEdge", ""},                  // doubleStitch is fitted
        {"StapleMode", "TopLeftCorner", "Favorite check no finisher"},
        {"StapleMode", "None", ""},                     // in no group: always possible
        {"Fold", "ZfoldRightBind", "Favorite check no finisher"},  // the later entry wins
        {"Punch_PunchHoles", "LeftHoles2", "Favorite check no finisher"},
        {"OffsetMode", "Offset", "Favorite check no offset"},
        {"OffsetMode", "None", ""},
        {"OutputTray", "Stackertray", ""},
        {"OutputTray", "Auto", ""},                     // the automatic destination is always there
        {"OutputTray", "Stackertray2", "Favorite check no output tray"},
        {"NWInputSlot", "Tray1", ""},                   // tray 1 is always offered
        {"NWInputSlot", "TrayStk", ""},
        {"NWInputSlot", "Tray4", "Favorite check no input tray"},
        {"PaperType_MediaTypeTabbed", "Plain_False", ""},    // a choice of the description
        {"PaperType_MediaTypeTabbed", "Srv300", ""},         // a type the server lists now
        {"PaperType_MediaTypeTabbed", "Srv250", "Favorite check no paper type"},
        {"SpTonerPatternNameFront", "pattern-a", ""},
        {"ImpSpTonerPatternNameBack", "pattern-old", "Favorite check no special-toner file"},
        {"ImpSpTonerPatternNameBack", "short", "Favorite check no special-toner file"},  // a damaged entry offers nothing
        {"SpTonerCalibrationFront", "cal-front", ""},
        {"SpTonerCalibrationBack", "cal-front", "Favorite check no calibration file"},  // a front file is not a back one
        {"SpTonerCalibrationFront", "cal-cmyk", "Favorite check no calibration file"},
        {"SpTonerPatternNameFront", "", ""},            // nothing asked for
    };
    // An empty found leaves want empty, which demands no findings at all; otherwise exactly one
    // row must come back, such as "OutputTray=Stackertray2 (Favorite check no output tray)".
    for (const Case& c : cases) {
        std::vector<std::string> want;
        if (*c.found) want.push_back(std::string(c.keyword) + "=" + c.value + " (" + c.found + ")");
        // The description lists only Plain_False for this paper keyword. Plain_False therefore
        // passes through the description, Srv300 through the PrePostDevice row, and Srv250, found
        // in neither, is reported.
        EXPECT_EQ(findings(sets, Dictionary{{c.keyword, Value(c.value)}}, {{"PaperType_MediaTypeTabbed", {"Plain_False"}}}),
                  want)
            << c.keyword << "=" << c.value;
    }
    // Each spot colour of a list is checked on its own.
    EXPECT_EQ(findings(sets, Dictionary{{"SpTonerPlateReplaceSpotNameFront", Value("Gold,Silver,,Rose")}}),
              (std::vector<std::string>{"SpTonerPlateReplaceSpotNameFront=Silver (Favorite check no spot colour)",
                                        "SpTonerPlateReplaceSpotNameFront=Rose (Favorite check no spot colour)"}));
}

// Without data the check cannot tell a withdrawn choice from an unanswered question, so it has to
// stay silent instead of reporting every option.
TEST(FavoriteHealthCheck, AMissingOrEmptyDataSetReportsNothing) {
    const Dictionary asked{{"StapleMode", Value("TopLeftCorner")},
                           {"OffsetMode", Value("Offset")},
                           {"OutputTray", Value("Stackertray2")},
                           {"NWInputSlot", Value("Tray9")},
                           {kBypassPaper, Value("Srv250")},
                           {"SpTonerPatternNameFront", Value("gone")},
                           {"SpTonerCalibrationBack", Value("gone")},
                           {"SpTonerPlateReplaceSpotNameBack", Value("Gone")}};
    EXPECT_TRUE(findings({}, asked).empty());
    std::map<std::string, std::string> empty;
    for (const char* name : {"DeviceList", "StackerInfoList", "FeederInfoList", "PrePostDevice", "JobResource-SPECIAL_TONER",
                             "CalibFile", "CmsSpotGetAll"})
        empty[name] = "[]";
    // Present but empty lists are treated like missing ones. The next expectation marks the limit:
    // a list with any entry does count, even one whose code is the number 9 instead of the text
    // "9", and the data sets still missing there add no rows.
    EXPECT_TRUE(findings(empty, asked).empty());
    // A list whose codes are numbers offers only what is always there.
    EXPECT_EQ(findings({{"StackerInfoList", "[[9]]"}}, asked),
              std::vector<std::string>{"OutputTray=Stackertray2 (Favorite check no output tray)"});
}

TEST(FavoriteHealthCheck, TheJsonFormNamesKeywordValueAndReason) {
    // The result is compared as exact JSON text, so the order of the three fields matters too; the
    // reason is passed through as given.
    auto array = FavoriteHealthCheck::toArray({{"OutputTray", "Stackertray2", "gone"}});
    EXPECT_EQ(foundation::toJsonText(Value(array)), R"([{"keyword":"OutputTray","value":"Stackertray2","reason":"gone"}])");
}
