/*
 * Drives the dialog host from PPD files on disk, with no print queue involved, and reads the
 * outcome back through markedChoices(), printSettings() and the choice-changed handler. Settings
 * of an earlier dialog go in before the printer is selected, and their choices are marked once the
 * PPD is open. Two PPDs serve most of the tests: the small one has neither custom paper sizes nor
 * a duplex option, the product's has both. A refused change or printer must leave the earlier
 * state standing. One further test checks how host names are taken from device URIs.
 */
#include "host/PrintDialogHost.h"
#include "host/PageSetup.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;


// Selecting the printer is enough to have the PPD's defaults marked; no option is changed here.
TEST(PrintDialogHost, OpensThePpdWithTheDefaultsMarked) {
    ppde::PrintDialogHost host;
    // PPDE_TEST_DATA has to be a string literal macro, since the compiler joins it with the
    // literal after it.
    auto ok = host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd"));
    ASSERT_TRUE(ok) << ok.error();
    ASSERT_NE(host.ppdFile(), nullptr);
    EXPECT_EQ(host.markedChoices().stringFor("StapleMode"), "None");
    EXPECT_EQ(host.markedChoices().stringFor("PageSize"), "A4");
    auto printer = host.printSession()->getCurrentPrinter();
    ASSERT_TRUE(printer);
    // A printer made from a PPD file has no queue behind it, so asking for its device URI gives an
    // error instead of a value.
    EXPECT_FALSE((*printer)->copyDeviceURI());
}

// Folding and corner stapling exclude each other in the small PPD. The option marked last wins,
// and the host sets the other one back to None, so no conflict is left to count.
TEST(PrintDialogHost, MarkingResolvesThePpdsConstraints) {
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    std::vector<std::pair<std::string, std::string>> told;
    host.setChoiceChangedHandler([&](const std::string& k, const std::string& c) { told.emplace_back(k, c); });

    ASSERT_TRUE(host.willChangePPDOptionKeyValue("Fold", "Bifold"));
    ASSERT_TRUE(host.willChangePPDOptionKeyValue("StapleMode", "TopLeftCorner"));
    EXPECT_EQ(host.markedChoices().stringFor("StapleMode"), "TopLeftCorner");
    EXPECT_EQ(host.markedChoices().stringFor("Fold"), "None");
    EXPECT_EQ(host.conflictCount(), 0);
    // Only the side effect is told. The StapleMode change came from the caller, which knows it
    // already.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{{"Fold", "None"}}));
    // A key stays requested even after its choice was taken back, as Fold shows.
    EXPECT_EQ(host.requestedKeys(), (std::vector<std::string>{"Fold", "StapleMode"}));
}

// What panels marked travels with the settings and is marked again in the
// next dialog; choices another PPD does not know are passed over.
TEST(PrintDialogHost, SettingsCarryTheMarkedChoicesToTheNextDialog) {
    ppde::PrintDialogHost first;
    ASSERT_TRUE(first.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    ASSERT_TRUE(first.willChangePPDOptionKeyValue("Fold", "Bifold"));
    ASSERT_TRUE(first.willChangePPDOptionKeyValue("StapleMode", "TopLeftCorner"));  // resolves Fold back to None
    // This is a copy, so the unknown option added below stays out of the first host's settings.
    ppde::PrintSettings carried = *first.printSettings();
    carried.setPpdChoice("NoSuchOption", "x");
    // The settings hold the resolved None and not the Bifold asked for first; otherwise the next
    // dialog would be handed two choices that exclude each other.
    EXPECT_EQ(carried.ppdChoices().stringFor("Fold"), "None");

    ppde::PrintDialogHost next;
    next.setPrintSettings(carried);
    ASSERT_TRUE(next.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    EXPECT_EQ(next.markedChoices().stringFor("StapleMode"), "TopLeftCorner");
    EXPECT_EQ(next.markedChoices().stringFor("Fold"), "None");
}

// A change is refused when no PPD is open, when the PPD lacks the option, and when the option
// lacks the choice.
TEST(PrintDialogHost, UnknownOptionsAndChoicesMarkNothing) {
    ppde::PrintDialogHost host;
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("ColorMode", "Gray"));  // no PPD yet
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("NoSuchOption", "x"));
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("ColorMode", "Sepia"));
    EXPECT_EQ(host.markedChoices().stringFor("ColorMode"), "Color");
}

// A failed selection must not touch the host: after an unparsable file and after a missing one,
// the small PPD is still open, path and parsed file alike.
TEST(PrintDialogHost, ABrokenPpdKeepsThePreviousPrinter) {
    ppdetest::TempDir dir;
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    auto broken = host.selectPrinter(ppde::Printer::ppdFile(dir.write("bad.ppd", "not a ppd\n")));
    ASSERT_FALSE(broken);
    // The message has to name the file, or the user could not tell which PPD was at fault.
    EXPECT_NE(broken.error().find("bad.ppd"), std::string::npos);
    EXPECT_FALSE(host.selectPrinter(ppde::Printer::ppdFile(dir.path() + "/missing.ppd")));
    EXPECT_EQ(host.ppdPath(), PPDE_TEST_DATA "/host/Small.ppd");
    EXPECT_NE(host.ppdFile(), nullptr);
}

TEST(Printer, HostNameOfDeviceUri) {
    struct Case {
        const char* uri;
        const char* host;  // null: no host
    } cases[] = {
        {"socket://press.example:9100", "press.example"},
        {"ipp://v1.abc+def/printers/q", "v1.abc+def"},
        {"lpd://10.0.0.5/queue", "10.0.0.5"},
        {"capture:/x", nullptr},
        {"file:///dev/null", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto h = ppde::hostNameOfURI(c.uri);
        if (c.host) {
            // The check comes before the dereference below, because a failed result holds no host
            // name to read.
            ASSERT_TRUE(h) << c.uri << ": " << h.error();
            EXPECT_EQ(*h, c.host);
        } else {
            EXPECT_FALSE(h) << c.uri;
        }
    }
}

namespace {

// The product's own PPD, for the tests that need custom paper sizes, DuplexMode or PaperType.
const char* productPpd() { return PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd"; }

using Told = std::vector<std::pair<std::string, std::string>>;

}  // namespace

// The dialog's paper size is a PageSize choice like a panel's, or a custom
// size the job names as "Custom.WxHunit"; both travel to the next dialog.
TEST(PrintDialogHost, PaperSizesAreMarkedAndCustomSizesKeepTheirSize) {
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    Told told;
    host.setChoiceChangedHandler([&](const std::string& k, const std::string& c) { told.emplace_back(k, c); });
    EXPECT_EQ(host.pageSize(), "A4");
    ASSERT_TRUE(host.setPageSize("A3"));
    EXPECT_EQ(host.markedChoices().stringFor("PageSize"), "A3");
    EXPECT_FALSE(host.markedChoices().contains("PageRegion"));  // libcups unmarks it: the job names one size
    // A custom size is marked like a listed one, and pageSize() gives back the same text, unit
    // included.
    ASSERT_TRUE(host.setPageSize("Custom.210x250mm"));
    EXPECT_EQ(host.pageSize(), "Custom.210x250mm");
    // Unlike willChangePPDOptionKeyValue, setPageSize reports the changed key itself: the change
    // comes from the dialog, so a panel has to hear of it.
    EXPECT_EQ(told, (Told{{"PageSize", "A3"}, {"PageSize", "Custom.210x250mm"}}));
    // Two changes of one option count as one requested key.
    EXPECT_EQ(host.requestedKeys(), (std::vector<std::string>{"PageSize"}));
    // Refused are a plain name, a well-formed custom size of 100 by 100 mm, and a custom size
    // whose measures are not numbers. The loop ends with the last accepted size still set.
    for (const char* refused : {"Folio", "Custom.100x100mm", "Custom.axb"}) {
        auto set = host.setPageSize(refused);
        EXPECT_FALSE(set) << refused;
    }
    EXPECT_EQ(host.pageSize(), "Custom.210x250mm");

    ppde::PrintDialogHost next;
    next.setPrintSettings(*host.printSettings());
    ASSERT_TRUE(next.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    EXPECT_EQ(next.pageSize(), "Custom.210x250mm");
    ppde::PrintDialogHost small;
    small.setPrintSettings(*host.printSettings());
    ASSERT_TRUE(small.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    EXPECT_EQ(small.pageSize(), "A4");  // no custom sizes there: its default stays
}

// The settings' duplex mode (the job's "sides") and the PPD's duplex choice
// agree whoever changed one of them: a panel marking the choice, the
// constraints, the dialog's two-sided box, or saved settings.
TEST(PrintDialogHost, TwoSidedFollowsTheDuplexChoiceBothWays) {
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    Told told;
    host.setChoiceChangedHandler([&](const std::string& k, const std::string& c) { told.emplace_back(k, c); });
    // Asks the host anew at each call, so every check sees the mode as it is then.
    auto duplex = [&] { return host.printSettings()->duplex(); };
    EXPECT_EQ(duplex(), ppde::kPMDuplexNone);

    ASSERT_TRUE(host.willChangePPDOptionKeyValue("DuplexMode", "DuplexTumble"));
    EXPECT_EQ(duplex(), ppde::kPMDuplexTumble);
    EXPECT_TRUE(told.empty());  // the panel made that change itself
    // The box only says two-sided or not. As DuplexTumble is two-sided already, ticking it must
    // not turn the binding to the long edge.
    ASSERT_TRUE(host.setTwoSided(true));  // short-edge binding stays
    EXPECT_EQ(host.markedChoices().stringFor("DuplexMode"), "DuplexTumble");
    ASSERT_TRUE(host.setTwoSided(false));
    EXPECT_EQ(host.markedChoices().stringFor("DuplexMode"), "None");
    EXPECT_EQ(duplex(), ppde::kPMDuplexNone);

    // Two-sided on transparencies breaks a constraint: the paper type gives way.
    ASSERT_TRUE(host.willChangePPDOptionKeyValue("PaperType", "OHP"));
    // The steps above may have told the handler of changes too; from here on only what setTwoSided
    // causes is recorded.
    told.clear();
    ASSERT_TRUE(host.setTwoSided(true));
    EXPECT_EQ(duplex(), ppde::kPMDuplexNoTumble);
    // This has to stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, "PaperType");
    // Which paper type replaces OHP is left open; it only has to be another one. The option that
    // gave way is told before the one asked for.
    EXPECT_NE(told[0].second, "OHP");
    EXPECT_EQ(told[1], (std::pair<std::string, std::string>{"DuplexMode", "DuplexNoTumble"}));

    // Saved settings that ask for two-sided printing without the PPD's choice get it.
    ppde::PrintSettings saved;
    // Only the mode is set, with no DuplexMode choice beside it, so the host has to derive the
    // choice from the mode when the PPD is opened.
    saved.setDuplex(ppde::kPMDuplexNoTumble);
    ppde::PrintDialogHost next;
    next.setPrintSettings(saved);
    ASSERT_TRUE(next.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    EXPECT_EQ(next.markedChoices().stringFor("DuplexMode"), "DuplexNoTumble");
    // A PPD without a duplex option leaves the mode to the settings.
    ppde::PrintDialogHost small;
    ASSERT_TRUE(small.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    ASSERT_TRUE(small.setTwoSided(true));
    EXPECT_EQ(small.printSettings()->duplex(), ppde::kPMDuplexNoTumble);
}

// A printer instance's options come back as the page setup they were made from.
TEST(PrintDialogHost, JobOptionsGiveThePageSetupBack) {
    ppde::PrintDialogHost host;
    // The list is worked through in order, with repeated names on purpose: the later
    // orientation-requested, page-ranges and PageSize are invalid and must not overwrite the valid
    // values before them.
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    auto left = host.takeJobOptions({{"PageSize", "Custom.200x280mm"},
                                     {"orientation-requested", "4"},
                                     {"page-ranges", "2-4,7"},
                                     {"sides", "two-sided-short-edge"},
                                     {"copies", "3"},
                                     {"orientation-requested", "9"},
                                     {"page-ranges", "4-2"},
                                     {"PageSize", "Custom.10x10mm"}});
    // Refused options come back as "name=value" in the order given. They are kept apart from
    // unknown ones, whose name alone means nothing to the host.
    EXPECT_EQ(left.refused, (std::vector<std::string>{"orientation-requested=9", "page-ranges=4-2", "PageSize=Custom.10x10mm"}));
    EXPECT_TRUE(left.unknown.empty());
    const ppde::PrintSettings& s = *host.printSettings();
    EXPECT_EQ(s.orientation(), ppde::kOrientationLandscape);
    EXPECT_EQ(s.pageRanges(), "2-4,7");
    EXPECT_EQ(s.copies(), 3);
    EXPECT_EQ(host.pageSize(), "Custom.200x280mm");
    // The "sides" value reaches the PPD's choice too: two-sided-short-edge becomes DuplexTumble.
    EXPECT_EQ(host.markedChoices().stringFor("DuplexMode"), "DuplexTumble");
}

// Choosing another printer keeps what belongs to the job and drops what
// belonged to the last printer, so its panel starts from its own defaults.
TEST(PrintDialogHost, AnotherPrinterKeepsTheJobAndDropsThePrintersChoices) {
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(productPpd())));
    ASSERT_TRUE(host.willChangePPDOptionKeyValue("StapleMode", "TopLeftCorner"));
    ASSERT_TRUE(host.willChangePPDOptionKeyValue("DuplexMode", "DuplexNoTumble"));
    // A4 is set explicitly although it may be the default already, so that a PageSize choice is
    // recorded and can be seen to survive the switch.
    ASSERT_TRUE(host.setPageSize("A4"));
    // A reference into the host's own settings: the changes below take effect there directly.
    ppde::PrintSettings& s = *host.printSettings();
    s.setValue("jp.co.halvern.print.PrintSettingsTicket.Magnification", "1500");
    s.setCopies(3);
    s.setCollate(false);
    s.setOrientation(ppde::kOrientationLandscape);
    s.setPageRanges("2-3");

    ppdetest::TempDir dir;
    // The bad PPD is tried first, while there are choices to lose; a failed switch has to keep
    // them.
    EXPECT_FALSE(host.switchPrinter(ppde::Printer::ppdFile(dir.write("bad.ppd", "not a ppd\n"))));
    EXPECT_EQ(host.printSettings()->ppdChoices().stringFor("StapleMode"), "TopLeftCorner");  // nothing changed

    ASSERT_TRUE(host.switchPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    const ppde::PrintSettings& after = *host.printSettings();
    // The panel's entries, here Magnification, go with the old printer.
    EXPECT_TRUE(after.entries().empty());
    EXPECT_EQ(after.ppdChoices().keys(), (std::vector<std::string>{"PageSize"}));
    EXPECT_EQ(host.markedChoices().stringFor("StapleMode"), "None");
    EXPECT_EQ(host.pageSize(), "A4");
    EXPECT_TRUE(host.requestedKeys().empty());
    // The duplex mode came from the old printer's DuplexMode choice, so it is dropped with it,
    // unlike copies, collation, orientation and pages.
    EXPECT_EQ(after.duplex(), ppde::kPMDuplexNone);
    EXPECT_EQ(after.copies(), 3);
    EXPECT_FALSE(after.collate());
    EXPECT_EQ(after.orientation(), ppde::kOrientationLandscape);
    EXPECT_EQ(after.pageRanges(), "2-3");
}
