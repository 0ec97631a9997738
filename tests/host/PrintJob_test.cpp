#include "host/PrintJob.h"

#include <gtest/gtest.h>

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

// Only the marked choices, the panel's own entries and the dialog's own
// attributes go out; entries that other programs or a settings file put into
// the print settings stay there, whatever they would tell the scheduler.
TEST(PrintJob, OptionsHoldOnlyChoicesCustomEntriesAndTheDialogsAttributes) {
    const std::string prefix(ppde::kCustomEntryPrefix);
    ppde::PrintSettings s;
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {prefix + "JobName", "Q4%x2C final"},
             {"job-hold-until", "indefinite"},
             {"NWInputSlot", "Tray2"},
             {prefix, "no keyword after the prefix"},
             {"jp.co.halvern.print.PrintSettingsTicketColorMode", "a near miss"},
             {"x" + prefix + "Fold", "the prefix inside"},
             {prefix + "SecPrint", "True"}})
        ASSERT_EQ(s.setValue(key, value), ppde::kPMNoError) << key;
    s.setCollate(false);
    ASSERT_EQ(s.setCopies(3), ppde::kPMNoError);
    ASSERT_EQ(s.setDuplex(ppde::kPMDuplexTumble), ppde::kPMNoError);
    ASSERT_EQ(s.setOrientation(4), ppde::kPMNoError);  // the page setup's attributes are the dialog's too
    ASSERT_EQ(s.setPageRanges("1-3"), ppde::kPMNoError);

    const ppde::PrintJob::Options expected{
        {"ColorMode", "Gray"},
        {prefix + "JobName", "Q4%x2C final"},
        {prefix + "SecPrint", "True"},
        {"copies", "3"},
        {"multiple-document-handling", "separate-documents-uncollated-copies"},
        {"sides", "two-sided-short-edge"},
        {"orientation-requested", "4"},
        {"page-ranges", "1-3"},
    };
    EXPECT_EQ(ppde::PrintJob::jobOptions(foundation::Dictionary{{"ColorMode", "Gray"}}, s), expected);
    EXPECT_EQ(s.entries().size(), 7u);  // nothing is taken out of the settings
}
