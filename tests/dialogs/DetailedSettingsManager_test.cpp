// The detailed settings window on the pane plug-in manager and a real pane
// plug-in: the panes tree gives the tabs, the pane's inner tab widget becomes
// a tree level, and confirming hands over the store's values.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProductLayouts.h"
#include "dialogs/DetailedSettingsWinController.h"
#include "foundation/LocalizedString.h"
#include "panes/DataSource.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "support/TempDir.h"
#include "toolkit/UserInput.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/ScriptedPresenter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;

namespace {

std::shared_ptr<foundation::Bundle> layoutBundle(const ppdetest::TempDir& dir) {
    std::ifstream in(std::string(PPDE_SOURCE_DIR) + "/" + PPDE_DETAILED_UI);
    std::stringstream s;
    s << in.rdbuf();
    dir.write("L.plugin/Contents/Resources/DetailedSettings.ui", s.str());
    return std::make_shared<foundation::Bundle>(dir.path() + "/L.plugin");
}

ppde::PPSPUI* control(QWidget* root, const std::string& keyword) {
    for (auto* c : root->findChildren<ppde::PPSPUI*>())
        if (c->mainKeyword() == keyword) return c;
    return nullptr;
}

TEST(DetailedSettingsOnTheManager, ShowsThePanesTreeAndConfirmsTheStoresValues) {
    auto host = std::make_shared<foundation::Bundle>(PPDE_TEST_PANE_HOST);
    ppde::PanePlugInMgr manager(host);
    ppdetest::TempDir dir;
    DataSource::resetSharedState();
    auto presenter = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scoped(presenter);
    {
        ppde::DetailedSettingsWinController window(ppde::panesOfManager(manager), layoutBundle(dir));
        ASSERT_NE(window.window(), nullptr);

        // "TestPane+Basic" and "Refusing" have bundle names; only the first loads.
        QTabWidget* tabs = window.tabView();
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0).toStdString(), "Test pane");
        EXPECT_EQ(window.viewStyle()->currentIndex(), 1);  // the host asks for the tree

        DataSource* tree = window.dataSource();
        ASSERT_EQ(tree->rowCount(), 2);
        QModelIndex basic = tree->index(0, 0);
        ASSERT_EQ(tree->rowCount(basic), 1);
        EXPECT_EQ(tree->index(0, 0, basic).data().toString().toStdString(), "Finishing");

        ppde::PPSPUI* duplex = control(tabs->widget(0), "Duplex");
        ASSERT_NE(duplex, nullptr);
        manager.defaultSettings();  // the panel takes the defaults when it starts
        Dictionary options;
        presenter->onModal([&](QWidget*) {
            ASSERT_TRUE(ppde::toolkit::UserInput::set(duplex, "DuplexNoTumble"));
            ppde::toolkit::userClick(window.okButtonOutlet());
        });
        EXPECT_EQ(window.showAsModalDialog(options), 1);
        EXPECT_EQ(options.stringFor("Duplex"), "DuplexNoTumble");
        EXPECT_EQ(options.stringFor("Staple"), "False");

        // Revert brings the store back to the defaults.
        ppde::toolkit::userClick(window.revertToDefaultButton());
        EXPECT_EQ(duplex->getStringValue().value_or(""), "None");
    }
}

}  // namespace
