/*
 * Checks the print settings on their own, without a dialog or a PPD. Values go in through setters
 * that answer a status code, and writeFile and readFile carry them through a property list.
 * Reading applies limits like those of the setters, so a file cannot bring in a value such as zero
 * copies that a setter would refuse.
 */
#include "host/PrintSettings.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Value;

TEST(PrintSettings, EntriesDuplexCollateAndCopiesSurviveAFile) {
    ppde::PrintSettings s;
    ASSERT_EQ(s.setValue("jp.co.halvern.print.PrintSettingsTicket.JobName", "a%x2Cb"), ppde::kPMNoError);
    ASSERT_EQ(s.setValue("NWInputSlot", "Tray2"), ppde::kPMNoError);
    // A number is stored beside the strings; an entry need not be text.
    ASSERT_EQ(s.setValue("Count", 3), ppde::kPMNoError);
    ASSERT_EQ(s.setDuplex(ppde::kPMDuplexTumble), ppde::kPMNoError);
    s.setCollate(false);
    ASSERT_EQ(s.setCopies(4), ppde::kPMNoError);
    s.setPpdChoice("ColorMode", "Gray");
    ASSERT_EQ(s.setOrientation(5), ppde::kPMNoError);
    ASSERT_EQ(s.setPageRanges("1-2, 9"), ppde::kPMNoError);

    ppdetest::TempDir dir;
    std::string path = dir.path() + "/job.plist";
    ASSERT_TRUE(s.writeFile(path));
    auto back = ppde::PrintSettings::readFile(path);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, s);
    // The page ranges are normalised when set: "1-2, 9" loses its blank.
    EXPECT_EQ(back->pageRanges(), "1-2,9");
    // The keys keep the order in which they were set; sorted, "Count" would not come last.
    EXPECT_EQ(back->entries().keys(), (std::vector<std::string>{"jp.co.halvern.print.PrintSettingsTicket.JobName",
                                                                "NWInputSlot", "Count"}));
}

// Bad input is answered with a code and not thrown. A missing key is told apart from an invalid
// parameter, and the invalid ones cover an empty key, a list as value, and numbers or ranges out
// of bounds.
TEST(PrintSettings, EntryOperationsAnswerStatusCodes) {
    ppde::PrintSettings s;
    Value v;
    EXPECT_EQ(s.getValue("Missing", v), ppde::kPMKeyNotFound);
    EXPECT_EQ(s.setValue("", "x"), ppde::kPMInvalidParameter);
    EXPECT_EQ(s.setValue("List", foundation::Array{Value("x")}), ppde::kPMInvalidParameter);
    EXPECT_EQ(s.setDuplex(5), ppde::kPMInvalidParameter);
    EXPECT_EQ(s.setCopies(0), ppde::kPMInvalidParameter);
    EXPECT_EQ(s.setOrientation(2), ppde::kPMInvalidParameter);
    // A range has to run upwards, so 3-1 is refused while 1-2 in the test above is taken.
    EXPECT_EQ(s.setPageRanges("3-1"), ppde::kPMInvalidParameter);
    s.setValue("Key", "x");
    EXPECT_EQ(s.setValue("Key", Value()), ppde::kPMNoError);  // null removes
    EXPECT_EQ(s.getValue("Key", v), ppde::kPMKeyNotFound);
}

// Each file has one defect, and the error has to point at it: for a bad value by the key in
// quotes, for a file that is no dictionary by saying so.
TEST(PrintSettings, MalformedFilesAreRefusedWithAReason) {
    ppdetest::TempDir dir;
    struct Case {
        const char* name;
        const char* body;
        // Text that has to occur somewhere in the error message, not the whole message.
        const char* reason;
    } cases[] = {
        {"broken", "<plist><dict><key>entries", "broken"},
        {"array", "<plist><array/></plist>", "not a dictionary"},
        {"entries", "<plist><dict><key>entries</key><string>x</string></dict></plist>", "\"entries\""},
        {"nested", "<plist><dict><key>entries</key><dict><key>K</key><array/></dict></dict></plist>", "\"K\""},
        {"duplex", "<plist><dict><key>duplex</key><integer>9</integer></dict></plist>", "\"duplex\""},
        {"copies", "<plist><dict><key>copies</key><integer>0</integer></dict></plist>", "\"copies\""},
        {"collate", "<plist><dict><key>collate</key><string>yes</string></dict></plist>", "\"collate\""},
        {"ppd", "<plist><dict><key>ppd</key><dict><key>Fold</key><true/></dict></dict></plist>", "\"Fold\""},
        {"orientation", "<plist><dict><key>orientation</key><integer>7</integer></dict></plist>", "\"orientation\""},
        {"pages", "<plist><dict><key>pageRanges</key><string>5,1</string></dict></plist>", "\"pageRanges\""},
    };
    for (const auto& c : cases) {
        std::string path = dir.write(std::string(c.name) + ".plist", c.body);
        auto s = ppde::PrintSettings::readFile(path);
        // Stops at the first file that is accepted, because a successful result has no error to
        // read below.
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.error().find(c.reason), std::string::npos) << c.name << ": " << s.error();
    }
    // A file that does not exist is an error too, and does not pass as empty settings.
    EXPECT_FALSE(ppde::PrintSettings::readFile(dir.path() + "/missing.plist"));
}
