// Each panel owns its pane plug-in manager, its option store and its windows:
// a printer opened after another starts from its own defaults, nothing of
// the first panel lives on after it, and the shared instances answer the
// panel in use.
#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <fstream>
#include <sstream>

#include "PanelFixture.h"
#include "foundation/NotificationCenter.h"
#include "dialogs/DetailedSettingsWinController.h"
#include "dialogs/FavoriteWindowController.h"
#include "panel/PanelContext.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/UiLoader.h"
#include "toolkit/UserInput.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetest {
namespace {

// The sample PPD as another printer would have it: grey by default.
std::string greyPrinterPpd(const TempDir& dir, const std::string& from) {
    std::ifstream in(from);
    std::stringstream text;
    text << in.rdbuf();
    std::string ppd = text.str();
    const std::string colour = "*DefaultColorMode: Auto";
    const size_t at = ppd.find(colour);
    if (at == std::string::npos) return {};
    ppd.replace(at, colour.size(), "*DefaultColorMode: Gray");
    return dir.write("grey.ppd", ppd);
}

QPushButton* buttonWithAction(QWidget* window, const std::string& action) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (ppde::toolkit::actionOf(b) == action) return b;
    return nullptr;
}

class PanelContextTest : public PanelFixture {
protected:
    // A panel for a new printer of its own, as ppde-print opens the next one.
    std::shared_ptr<ppde::DtpuPDEByCocoa> openPrinter(const std::string& ppd) {
        auto host = std::make_shared<ppde::PrintDialogHost>();
        EXPECT_TRUE(host->selectPrinter(ppde::Printer::ppdFile(ppd)));
        hosts_.push_back(host);
        windows_.push_back(std::make_unique<HostWindow>(host->printSettings()));
        host->setHostWindow(windows_.back().get());
        auto panel = makePanel(host);
        EXPECT_TRUE(panel->restoreValuesAndReturnError());
        panel->panelView();
        panel->willShow();
        return panel;
    }
    bool takesOn(ppde::DtpuPDEByCocoa& panel, const std::string& key, const std::string& value) {
        auto set = panel.setOptionAsUser(key, value);
        return set && *set;
    }

    TempDir dir_;
    std::vector<std::shared_ptr<ppde::PrintDialogHost>> hosts_;
    std::vector<std::unique_ptr<HostWindow>> windows_;
};

// Options of a pane, of the main pane and of the PPD, each set away from its default.
const std::pair<const char*, const char*> kChanged[] = {
    {"Magnification", "150"}, {"JobPriority", "High"}, {"StapleMode", "TopLeftCorner"}, {"DocumentOrientation", "Landscape"}};

TEST_F(PanelContextTest, ThePrinterOpenedNextStartsFromItsOwnDefaults) {
    show();
    const foundation::Dictionary defaults = panel_->defaultPrintOption();
    for (const auto& [key, value] : kChanged) ASSERT_TRUE(takes(key, value)) << key;
    // The detailed settings window shows the panes' views as its pages.
    QPointer<QWidget> detailed;
    presenter_->onModal([&](QWidget* window) {
        detailed = window;
        ppde::toolkit::userClick(buttonWithAction(window, "cancelButton:"));
    });
    ASSERT_TRUE(ppde::toolkit::userClick(
        ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_showDetailedSettingsButton")));
    ASSERT_TRUE(detailed);
    ASSERT_FALSE(panel_->panePlugInMgr().plugIns().empty());
    QPointer<QWidget> pane = panel_->panePlugInMgr().panelViewOfBundleName(panel_->panePlugInMgr().plugIns().front().name);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(panel_->saveValuesAndReturnError());

    // Everything the first panel made goes with it.
    panel_.reset();
    EXPECT_FALSE(detailed);
    EXPECT_FALSE(pane);
    EXPECT_EQ(ppde::PanelContext::current(), nullptr);

    const std::string grey = greyPrinterPpd(dir_, ppdPath());
    ASSERT_FALSE(grey.empty());
    auto next = openPrinter(grey);
    ASSERT_TRUE(next);
    for (const auto& [key, value] : defaults) {
        // The delayed-print time starts from the clock.
        if (key.find("DelayedPrintTime") != std::string::npos) continue;
        EXPECT_EQ(next->defaultPrintOption()[key], value) << key;
    }
    for (const auto& [key, value] : kChanged) {
        EXPECT_EQ(next->printOption()->stringFor(key), defaults.stringFor(key)) << key;
        EXPECT_EQ(next->panePlugInMgr().getStringValueFromKey(key), defaults.stringFor(key)) << key;
    }
    EXPECT_EQ(next->printOption()->stringFor("ColorMode"), "Gray");  // this printer's own default
}

// Two panels side by side: each keeps its own values, and the shared
// instances answer the panel the dialog last called.
TEST_F(PanelContextTest, PanelsSideBySideKeepTheirOwnValues) {
    show();
    auto second = openPrinter(ppdPath());
    ASSERT_TRUE(second);
    EXPECT_NE(&second->panePlugInMgr(), &panel_->panePlugInMgr());
    ASSERT_TRUE(takes("Magnification", "150"));
    ASSERT_TRUE(takesOn(*second, "Magnification", "75"));
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("Magnification"), "150.0");
    EXPECT_EQ(second->panePlugInMgr().getStringValueFromKey("Magnification"), "75.0");
    EXPECT_EQ(&ppde::PanePlugInMgr::sharedInstance(), &second->panePlugInMgr());

    panel_->summaryInfo();
    EXPECT_EQ(&ppde::PanePlugInMgr::sharedInstance(), &panel_->panePlugInMgr());
    EXPECT_EQ(&ppde::DetailedSettingsWinController::sharedInstance(), &panel_->context().detailedSettings());
    EXPECT_EQ(&ppde::FavoriteWindowController::sharedInstance(), &panel_->context().favorites());
    // When the panel in use goes, the other one's objects answer.
    panel_.reset();
    EXPECT_EQ(&ppde::PanePlugInMgr::sharedInstance(), &second->panePlugInMgr());
    EXPECT_EQ(second->panePlugInMgr().getStringValueFromKey("Magnification"), "75.0");
}

// Two panels side by side share the process's notification centre: what the
// user does in one must run the rules of that panel's store only, and a
// pane's buttons open that pane's dialogs only.
TEST_F(PanelContextTest, PanelsSideBySideDoNotHearEachOther) {
    show();
    auto second = openPrinter(ppdPath());
    ASSERT_TRUE(second);
    const void* secondStore = &second->panePlugInMgr().ppspMgr();
    // Who finished a change of the key: each store posts that once per change it validated.
    std::vector<const void*> finishedBy;
    std::string finishing;
    struct Hook {
        explicit Hook(std::function<void(const foundation::Notification&)> hook) {
            foundation::NotificationCenter::defaultCenter().setPostHook(std::move(hook));
        }
        ~Hook() { foundation::NotificationCenter::defaultCenter().setPostHook({}); }
    } hook([&](const foundation::Notification& n) {
        if (n.name == "ValueChangFinished_" + finishing) finishedBy.push_back(n.object);
    });

    // A field of a pane, a popup of a pane, a popup of the main pane.
    const std::pair<const char*, const char*> changes[] = {
        {"Magnification", "75"}, {"JobPriority", "High"}, {"StapleMode", "TopLeftCorner"}};
    for (const auto& [key, value] : changes) {
        finishing = key;
        finishedBy.clear();
        ASSERT_TRUE(takesOn(*second, key, value)) << key;
        EXPECT_EQ(finishedBy, std::vector<const void*>{secondStore}) << key;
        EXPECT_NE(panel_->panePlugInMgr().getStringValueFromKey(key), second->panePlugInMgr().getStringValueFromKey(key))
            << key;
    }

    // The special-toner panes of both panels observe the same button names.
    QWidget* secondPane = nullptr;
    for (auto* panel : {panel_.get(), second.get()}) {
        ppde::PanePlugInMgr& mgr = panel->panePlugInMgr();
        QWidget* pane = mgr.panelViewOfBundleName("SpecialTonerPanePlugIn");
        ASSERT_NE(pane, nullptr);
        mgr.paneControllerOfBundleName("SpecialTonerPanePlugIn")->willShow();
        ASSERT_TRUE(takesOn(*panel, "UseSpToner", "True"));
        secondPane = pane;
    }
    ppde::PPSPUI* field = nullptr;
    for (auto* c : secondPane->findChildren<ppde::PPSPUI*>())
        if (c->mainKeyword() == "SpTonerPatternNameFront") field = c;
    ASSERT_TRUE(field);
    presenter_->clear();
    int dialogs = 0;
    presenter_->onModal([&](QWidget* dialog) {
        ++dialogs;
        ppde::toolkit::userClick(ppde::toolkit::outlet<QAbstractButton>(dialog, "_cansel"));
    });
    ASSERT_TRUE(ppde::toolkit::UserInput::pressButton(field));
    int modalRuns = 0;
    for (const auto& r : presenter_->records()) modalRuns += r.kind == ppde::toolkit::ScriptedPresenter::Record::Kind::Modal;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(modalRuns, 1);
}

}  // namespace
}  // namespace ppdetest
