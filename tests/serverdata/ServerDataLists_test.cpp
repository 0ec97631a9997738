/*
 * Checks which named data sets the list getters read and how raw entries become typed records.
 * RecordingPanel supplies the command function that ServerDataLists calls: it logs each requested
 * name and answers with a set containing that same name, so a test sees both what was asked and
 * what came back. The entry parsers need no panel and are fed hand-built arrays directly.
 */
#include <gtest/gtest.h>

#include "serverdata/ServerDataEntries.h"
#include "serverdata/ServerDataLists.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Value;

namespace {

// A panel whose sendCommand records the names asked for and answers a set per name.
struct RecordingPanel {
    std::vector<std::string> asked;
    // The lambda captures this, so a panel must stay where it was constructed; a copy would still
    // log into the original.
    ServerDataLists lists{[this](const std::string& name) -> std::optional<Value> {
        asked.push_back(name);
        // Font plays the set that the printer does not have. The request is logged before this
        // return, so it still counts as a read.
        if (name == "Font") return std::nullopt;
        return Value(Array{Value(Array{Value(name)})});
    }};
};

}  // namespace

TEST(ServerDataLists, GettersReadTheirCommandsAnew) {
    RecordingPanel panel;
    struct Case {
        const char* getter;
        const char* command;
    } cases[] = {{"getFeederInfoList", "FeederInfoList"},
                 {"getCmsSpotGetAllListData", "CmsSpotGetAll"},
                 {"getSpecialTonerFileListWithResourceSet", "JobResource-SPECIAL_TONER"},
                 {"getSpecialTonerFileList", "JobResource-SPECIAL_TONER"},
                 {"getPrePostDeviceList", "PrePostDevice"},
                 {"getJobResourceSetListNew", "JobResourceSetLinkage"}};
    for (const Case& c : cases) {
        auto set = panel.lists.get(c.getter);
        ASSERT_TRUE(set) << c.getter;
        EXPECT_EQ(set->arrayOr()[0].arrayOr()[0], Value(c.command)) << c.getter;
    }
    // Two getters share JobResource-SPECIAL_TONER, yet six calls leave six reads: nothing is
    // cached between them.
    EXPECT_EQ(panel.asked.size(), std::size(cases));
    EXPECT_FALSE(panel.lists.get("getFontList"));     // missing set
    EXPECT_FALSE(panel.lists.get("getNoSuchList"));   // unknown getter reads nothing
    // Only getFontList added a read. The unknown getter gave up before sending any command.
    EXPECT_EQ(panel.asked.size(), std::size(cases) + 1);
}

TEST(ServerDataLists, ProfileGettersTakeOnlyTypesZeroAndOne) {
    RecordingPanel panel;
    EXPECT_TRUE(panel.lists.getOutputProfileFileList(0));
    EXPECT_TRUE(panel.lists.getOutputProfileFileList(1));
    EXPECT_TRUE(panel.lists.getCMYKInputProfileFileList(1));
    EXPECT_FALSE(panel.lists.getOutputProfileFileList(2));
    EXPECT_FALSE(panel.lists.getCMYKInputProfileFileList(-1));
    // Type 0 reads the MEASUREMENT set and type 1 the ICC set. Types 2 and -1 return nothing and
    // leave no trace here, so they are turned away before the panel is asked.
    EXPECT_EQ(panel.asked, (std::vector<std::string>{"OutputProfileFile-MEASUREMENT", "OutputProfileFile-ICC",
                                                     "CMYKInputProfileFile-ICC"}));
}

TEST(ServerDataLists, GetAllListReadsEverySetInItsOrder) {
    RecordingPanel panel;
    panel.lists.getAllList();
    // This has to be an ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(panel.asked.size(), 27u);
    EXPECT_EQ(panel.asked.front(), "CalibFile");
    EXPECT_EQ(panel.asked.back(), "StackerInfoList");
    EXPECT_EQ(panel.asked, ServerDataLists::allListCommands());
}

TEST(ServerDataEntries, ShortOrForeignEntriesAreSkipped) {
    Value set(Array{
        Value(Array{Value("Coated"), Value("CoatedChoice")}),
        Value(Array{Value("only one")}),
        Value("not an entry"),
        Value(Array{Value(int64_t(3)), Value("numbers are not texts")}),
        Value(Array{Value("Plain"), Value("PlainChoice"), Value("extra is ignored")}),
    });
    // An entry counts when its first two elements are texts. Bad entries are skipped one by one
    // and do not end the list, so Plain is still found after three of them.
    EXPECT_EQ(ServerDataEntries::paperTypeItems(set),
              (std::vector<ServerDataEntries::PaperTypeItem>{{"Coated", "CoatedChoice"}, {"Plain", "PlainChoice"}}));
    EXPECT_TRUE(ServerDataEntries::paperTypeItems(std::nullopt).empty());
    EXPECT_TRUE(ServerDataEntries::paperTypeItems(Value(foundation::Dictionary{})).empty());

    // Calibration files need four texts, so b.cal with three is dropped. The special-toner parser
    // accepts both entries of the same set.
    Value calib(Array{Value(Array{Value("a.cal"), Value("c"), Value("t"), Value("1")}),
                      Value(Array{Value("b.cal"), Value("c"), Value("t")})});
    auto files = ServerDataEntries::calibrationFiles(calib);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].calibrationType, "1");
    EXPECT_EQ(ServerDataEntries::specialTonerFiles(calib).size(), 2u);

    Array spot;
    // Ten texts, "0" to "9", make a complete spot colour with black last. Removing that one drops
    // the whole entry instead of leaving black empty.
    for (int i = 0; i < 10; ++i) spot.emplace_back(std::to_string(i));
    EXPECT_EQ(ServerDataEntries::spotColors(Value(Array{Value(spot)}))[0].black, "9");
    spot.pop_back();
    EXPECT_TRUE(ServerDataEntries::spotColors(Value(Array{Value(spot)})).empty());

    EXPECT_FALSE(ServerDataEntries::hasEntries(Value(Array{})));
    EXPECT_FALSE(ServerDataEntries::hasEntries(std::nullopt));
    EXPECT_TRUE(ServerDataEntries::hasEntries(set));
}
