#include "host/PrintDialogHost.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;


TEST(PrintDialogHost, OpensThePpdWithTheDefaultsMarked) {
    ppde::PrintDialogHost host;
    auto ok = host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd"));
    ASSERT_TRUE(ok) << ok.error();
    ASSERT_NE(host.ppdFile(), nullptr);
    EXPECT_EQ(host.markedChoices().stringFor("StapleMode"), "None");
    EXPECT_EQ(host.markedChoices().stringFor("PageSize"), "A4");
    auto printer = host.printSession()->getCurrentPrinter();
    ASSERT_TRUE(printer);
    EXPECT_FALSE((*printer)->copyDeviceURI());
}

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
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{{"Fold", "None"}}));
    EXPECT_EQ(host.requestedKeys(), (std::vector<std::string>{"Fold", "StapleMode"}));
}

// What panels marked travels with the settings and is marked again in the
// next dialog; choices another PPD does not know are passed over.
TEST(PrintDialogHost, SettingsCarryTheMarkedChoicesToTheNextDialog) {
    ppde::PrintDialogHost first;
    ASSERT_TRUE(first.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    ASSERT_TRUE(first.willChangePPDOptionKeyValue("Fold", "Bifold"));
    ASSERT_TRUE(first.willChangePPDOptionKeyValue("StapleMode", "TopLeftCorner"));  // resolves Fold back to None
    ppde::PrintSettings carried = *first.printSettings();
    carried.setPpdChoice("NoSuchOption", "x");
    EXPECT_EQ(carried.ppdChoices().stringFor("Fold"), "None");

    ppde::PrintDialogHost next;
    next.setPrintSettings(carried);
    ASSERT_TRUE(next.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    EXPECT_EQ(next.markedChoices().stringFor("StapleMode"), "TopLeftCorner");
    EXPECT_EQ(next.markedChoices().stringFor("Fold"), "None");
}

TEST(PrintDialogHost, UnknownOptionsAndChoicesMarkNothing) {
    ppde::PrintDialogHost host;
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("ColorMode", "Gray"));  // no PPD yet
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("NoSuchOption", "x"));
    EXPECT_FALSE(host.willChangePPDOptionKeyValue("ColorMode", "Sepia"));
    EXPECT_EQ(host.markedChoices().stringFor("ColorMode"), "Color");
}

TEST(PrintDialogHost, ABrokenPpdKeepsThePreviousPrinter) {
    ppdetest::TempDir dir;
    ppde::PrintDialogHost host;
    ASSERT_TRUE(host.selectPrinter(ppde::Printer::ppdFile(PPDE_TEST_DATA "/host/Small.ppd")));
    auto broken = host.selectPrinter(ppde::Printer::ppdFile(dir.write("bad.ppd", "not a ppd\n")));
    ASSERT_FALSE(broken);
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
            ASSERT_TRUE(h) << c.uri << ": " << h.error();
            EXPECT_EQ(*h, c.host);
        } else {
            EXPECT_FALSE(h) << c.uri;
        }
    }
}
