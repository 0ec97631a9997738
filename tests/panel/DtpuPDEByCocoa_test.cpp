// The panel's life as the print dialog drives it, and the bridge to the
// job's print settings, on the sample product.
#include "panel/DtpuPDEByCocoa.h"

#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "foundation/Json.h"
#include "foundation/LocalizedString.h"
#include "panel/TicketValueEscaping.h"
#include "panes/PanePlugInMgr.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

TEST_F(PanelFixture, PlugInOffersOnePanelForThePrinterTypeOnly) {
    ppde::DtpuPDEPlugIn plugIn;
    ASSERT_TRUE(plugIn.initWithBundle(bundle_));
    EXPECT_TRUE(plugIn.PDEPanelsForType("00000000-0000-0000-0000-000000000000", host_).empty());
    EXPECT_EQ(panel_->panelName(), "Dunmere Flow");
    EXPECT_EQ(panel_->panelKind(), "com.halvern.tq735.psdriver.ORDAK5ProductionPressj_plugin.main");
    EXPECT_TRUE(panel_->useConstraintHandling());
    EXPECT_FALSE(panel_->supportedPPDOptionKeys().empty());
}

TEST_F(PanelFixture, ServerHostNameFromTheDeviceUri) {
    EXPECT_EQ(panel_->hostName(), "press%01");
    EXPECT_EQ(panel_->panePlugInMgr().getHostName(), "press%01");
    struct Case {
        const char* host;
        const char* server;
    } cases[] = {{"v1.a+b+c", "a%b+c"}, {"v1.plain", "plain"}, {"press.example", "press.example"}, {"x.v1.a+b", "x.v1.a+b"}};
    for (const auto& c : cases) EXPECT_EQ(ppde::DtpuPDEByCocoa::serverHostName(c.host), c.server) << c.host;
}

TEST_F(PanelFixture, SummaryBeforeShowingBuildsTheMainPane) {
    EXPECT_FALSE(panel_->isInitializedUi());
    foundation::Dictionary summary = panel_->summaryInfo();
    EXPECT_TRUE(panel_->isInitializedUi());
    EXPECT_FALSE(summary.empty());
    EXPECT_EQ(entry(custom("KQSpecificJobName")), "Auto");  // it saved once
}

TEST_F(PanelFixture, ShownUntilHiddenAndAgainAfterWillShow) {
    show();
    EXPECT_TRUE(panel_->isMyPluginPDE());
    EXPECT_TRUE(panel_->shouldHide());
    EXPECT_FALSE(panel_->isMyPluginPDE());
    panel_->willShow();
    EXPECT_TRUE(panel_->isMyPluginPDE());
}

TEST_F(PanelFixture, SavingMarksPpdChoicesAndWritesTheFixedEntries) {
    show();
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    auto saved = panel_->saveValuesAndReturnError();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(host_->markedChoices().stringFor("ColorMode"), "Gray");
    EXPECT_EQ(entry(custom("ColorMode")), "<none>");  // a PPD choice is no custom entry
    EXPECT_EQ(entry(custom("KQSpecificJobName")), "Auto");
    EXPECT_EQ(entry(custom("JobName")), "");
    EXPECT_EQ(entry(custom("ProfilePath")), "");
    EXPECT_EQ(entry(custom("FavoriteName")), "<none>");  // only written for a chosen favorite
}

// A choice the PPD lacks becomes a custom entry; the PPD option keeps the default.
TEST_F(PanelFixture, ChoiceThePpdLacksBecomesACustomEntry) {
    show();
    ASSERT_TRUE(host_->willChangePPDOptionKeyValue("ColorMode", "Gray"));
    ASSERT_TRUE(panel_->_setValueToPpdDictionary("ColorMode", "Sepia"));
    EXPECT_EQ(entry(custom("ColorMode")), "Sepia");
    const foundation::Value& fallback = panel_->defaultPrintOption()["ColorMode"];
    EXPECT_EQ(host_->markedChoices().stringFor("ColorMode"), fallback.isString() ? *fallback.string() : "Gray");
    ASSERT_TRUE(panel_->_setValueToPpdDictionary("ColorMode", "Gray"));
    EXPECT_EQ(entry(custom("ColorMode")), "<none>");  // the PPD choice replaces the entry
}

TEST_F(PanelFixture, RestoringGivesBackWhatWasSaved) {
    show();
    // A PPD choice, and options of the panes that only custom entries carry.
    const std::pair<const char*, const char*> chosen[] = {
        {"ColorMode", "Gray"}, {"Magnification", "150.0"}, {"DocumentOrientation", "Landscape"}, {"JobPriority", "High"}};
    for (const auto& [key, value] : chosen) ASSERT_TRUE(takes(key, value)) << key;
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    ppde::PrintSettings carried = *host_->printSettings();
    const std::string name = "50%x2C off, 'quoted' %x27";
    carried.setValue(custom("JobName"), ppde::TicketValueEscaping::escape(name));
    panel_.reset();

    auto next = std::make_shared<ppde::PrintDialogHost>();
    next->setPrintSettings(carried);
    ASSERT_TRUE(next->selectPrinter(ppde::Printer::ppdFile(ppdPath())));
    panel_ = makePanel(next);
    host_ = next;
    show();
    for (const auto& [key, value] : chosen) EXPECT_EQ(panel_->printOption()->stringFor(key), value) << key;
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    EXPECT_EQ(entry(custom("JobName")), ppde::TicketValueEscaping::escape(name));
}

// Hosts that lose what the panel writes: the save answers failure with the reason.
class NoSettingsHost : public ppde::PrintDialogHost {
public:
    ppde::PrintSettings* printSettings() override { return nullptr; }
};
class RefusingHost : public ppde::PrintDialogHost {
public:
    bool willChangePPDOptionKeyValue(const std::string&, const std::string&) override { return false; }
};

TEST_F(PanelFixture, FailedSaveIsReportedWithItsReason) {
    auto noSettings = std::make_shared<NoSettingsHost>();
    ASSERT_TRUE(noSettings->selectPrinter(ppde::Printer::ppdFile(ppdPath())));
    panel_ = makePanel(noSettings);
    auto saved = panel_->saveValuesAndReturnError();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("KQSpecificJobName"), std::string::npos) << saved.error();
    EXPECT_FALSE(panel_->saveValuesAndReturnError_Fast());
    EXPECT_TRUE(panel_->restoreValuesAndReturnError());  // restoring falls back to the defaults

    auto refusing = std::make_shared<RefusingHost>();
    ASSERT_TRUE(refusing->selectPrinter(ppde::Printer::ppdFile(ppdPath())));
    panel_ = makePanel(refusing);
    show();
    saved = panel_->saveValuesAndReturnError();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("did not mark"), std::string::npos) << saved.error();
}

// Before printing the panel runs the check of the detailed settings' OK on
// all its options: it shows what is missing and answers it as the reason.
TEST_F(PanelFixture, PrintingNeedsWhatTheConsistencyCheckAsksFor) {
    show();
    EXPECT_TRUE(panel_->checkBeforePrinting());
    auto set = panel_->setOptionAsUser("SecPrint", "True");
    ASSERT_TRUE(set && *set) << (set ? "not taken" : set.error());
    const size_t alerts = presenter_->alerts().size();
    presenter_->answerButton("OK");
    auto refused = panel_->checkBeforePrinting();
    ASSERT_FALSE(refused);
    const std::string missing = ppde::BSLocalizedString("Alert_SecPrintPassword").value_or("");
    EXPECT_EQ(refused.error(), missing);
    ASSERT_EQ(presenter_->alerts().size(), alerts + 1);
    EXPECT_NE(presenter_->alerts().back().messageText.find(missing), std::string::npos);
    set = panel_->setOptionAsUser("SecPrintPassword", "1234");
    ASSERT_TRUE(set && *set);
    EXPECT_TRUE(panel_->checkBeforePrinting());
    EXPECT_EQ(presenter_->alerts().size(), alerts + 1);
}

TEST_F(PanelFixture, HostChangeOfAChoiceThePpdLacksChangesNothing) {
    show();
    ASSERT_TRUE(panel_->saveValuesAndReturnError());  // the main pane's options are gathered
    const std::string before = panel_->printOption()->stringFor("ColorMode");
    panel_->PPDOptionKeyValueDidChange("ColorMode", "Sepia");
    EXPECT_EQ(panel_->printOption()->stringFor("ColorMode"), before);
    panel_->PPDOptionKeyValueDidChange("ColorMode", "Gray");
    EXPECT_EQ(panel_->printOption()->stringFor("ColorMode"), "Gray");
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("ColorMode"), "Gray");
}

// The summary reads only the options whose value is not the default; the
// panel answers those alone, entry for entry as its whole explanation has them.
TEST_F(PanelFixture, ExplanationOfChangesIsTheWholeExplanationWithoutTheDefaults) {
    show();
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    const foundation::Dictionary all = panel_->explanation();
    foundation::Dictionary notDefault;
    for (const auto& [keyword, entry] : all) {
        const std::string kind = entry.dictionaryOr()["source"].dictionaryOr().stringFor("kind");
        if (!kind.empty() && kind != "default") notDefault.set(keyword, entry);
    }
    const foundation::Dictionary changes = panel_->explanationOfChanges();
    EXPECT_EQ(foundation::toJsonText(foundation::Value(changes)), foundation::toJsonText(foundation::Value(notDefault)));
    EXPECT_EQ(changes["ColorMode"].dictionaryOr()["source"].dictionaryOr().stringFor("kind"), "user");
    EXPECT_LT(changes.size(), all.size());
}

// A data set read once is answered again as it was read; a set the PPD
// lacks stays missing however often it is asked for.
TEST_F(PanelFixture, DataSetsReadAgainAnswerWhatWasRead) {
    const auto first = panel_->sendCommand("DeviceList");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->arrayOr().empty());
    const auto again = panel_->sendCommand("DeviceList");
    ASSERT_TRUE(again);
    EXPECT_EQ(foundation::toJsonText(*again), foundation::toJsonText(*first));
    EXPECT_FALSE(panel_->sendCommand("NoSuchDataSet"));
    EXPECT_FALSE(panel_->sendCommand("NoSuchDataSet"));
}

TEST_F(PanelFixture, HostControlsFollowThePanel) {
    show();
    panel_->setCopies("3");
    EXPECT_EQ(host_->printSettings()->copies(), 3);
    EXPECT_EQ(panel_->getCopies(), "3");
    panel_->setCollate(false);
    EXPECT_FALSE(window_->collate->isChecked());
    EXPECT_EQ(panel_->getCollate(), "False");
    panel_->setDuplex("DuplexTumble");
    EXPECT_TRUE(window_->twoSided->isChecked());
    EXPECT_EQ(panel_->getDuplex(), "DuplexTumble");
    panel_->setDuplex("Sideways");
    EXPECT_EQ(panel_->getDuplex(), "None");
    panel_->setNWInputSlot("Tray2");
    EXPECT_EQ(entry("NWInputSlot"), "Tray2");
}

}  // namespace
