// The favorites popup of the main pane with favorite files of the sample product.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <filesystem>

#include "PanelFixture.h"
#include "support/ScopedLocale.h"
#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "options/PrintOptionConverter.h"
#include "panel/TicketValueEscaping.h"
#include "panes/PanePlugInMgr.h"
#include "toolkit/PopupButton.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;

// Drives the favorites popup of a real panel from files on disk. A test writes its favorite files
// first and then calls show(), since the list read right after show() is expected to hold them
// already. choose() applies a favorite, takes() then changes single options, and the checks read
// the popup titles, the option values and the delete button. The fixture's panel_, host_ and
// presenter_ are shared by these steps, so each check depends on the calls before it.
class FavoritesTest : public PanelFixture {
protected:
    // Writes a favorite of canonical options and answers its path.
    std::string favorite(const std::string& name, const Dictionary& canonical) {
        auto folders = ppde::AppPreference::sharedInstance().favoriteFolderPathArray(true);
        EXPECT_EQ(folders.size(), 1u);
        ppde::FavoriteFile file;
        // The test's dictionary is canonical, so it is converted before it goes into the file;
        // choosing the favorite later has to lead back to the canonical value, such as "Gray" for
        // ColorMode.
        file.setOptions(ppde::PrintOptionConverter::sharedInstance().toInputMgrFormat(canonical));
        std::string path = folders.at(0) + "/" + name + ".pfj";
        EXPECT_TRUE(file.writeToFile(path));
        return path;
    }
    QComboBox* popup() { return panel_->favoritePopup(); }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int i = 0; i < ppde::toolkit::numberOfItems(popup()); ++i) out.push_back(ppde::toolkit::itemTitle(popup(), i));
        return out;
    }
    // Selects first and calls the handler second, because selectFavorite() is handed only the
    // popup and must read the choice from it. A failed ASSERT_TRUE leaves this helper only; the
    // calling test runs on.
    void choose(const std::string& title) {
        ASSERT_TRUE(ppde::toolkit::selectItemWithTitle(popup(), title));
        panel_->selectFavorite(popup());
    }
    std::string changed(const std::string& name) { return "(Changed) " + name; }
};

TEST_F(FavoritesTest, ChangingAnOptionMarksTheFavoriteAndChangingItBackClearsTheMark) {
    std::string path = favorite("Proof", {{"ColorMode", "Gray"}});
    show();
    ASSERT_NE(popup(), nullptr);
    // The empty title between the default entry and the files counts as an item, so one favorite
    // makes three.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Standard Settings", "", "Proof"}));

    choose("Proof");
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("ColorMode"), "Gray");
    EXPECT_TRUE(panel_->deleteFavoriteButton()->isEnabled());
    EXPECT_EQ(panel_->_currentFavoritePath(), path);

    ASSERT_TRUE(takes("ColorMode", "Color"));
    // The marked entry is added ahead of the file's own, which stays: three items become four.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Standard Settings", "", changed("Proof"), "Proof"}));
    EXPECT_EQ(ppde::toolkit::titleOfSelectedItem(popup()), changed("Proof"));
    EXPECT_FALSE(panel_->deleteFavoriteButton()->isEnabled());

    // Choosing the changed entry itself applies nothing.
    panel_->selectFavorite(popup());
    // Applying the favorite again would have put ColorMode back to "Gray".
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("ColorMode"), "Color");

    ASSERT_TRUE(takes("ColorMode", "Gray"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Standard Settings", "", "Proof"}));
    EXPECT_EQ(ppde::toolkit::titleOfSelectedItem(popup()), "Proof");
    EXPECT_TRUE(panel_->deleteFavoriteButton()->isEnabled());
}

// The sample convert table carries no "KQ" password options, so their
// unscrambled comparison cannot travel through a favorite file here.
TEST_F(FavoritesTest, ComparisonReadsNumbers) {
    favorite("Numbers", {{"MediaTypeWeightValue", "100"}});
    show();
    choose("Numbers");
    EXPECT_FALSE(panel_->_isDifferFromCurrentFavorite({{"MediaTypeWeightValue", "100.0"}}));
    // A really different number must still count, or a comparison that never reports a difference
    // would pass.
    EXPECT_TRUE(panel_->_isDifferFromCurrentFavorite({{"MediaTypeWeightValue", "101"}}));
    // A key the favorite doesn't hold is no difference.
    EXPECT_FALSE(panel_->_isDifferFromCurrentFavorite({{"NotInTheFavorite", "x"}}));
}

// Qt takes LC_NUMERIC from the environment. Under a German one the weight
// field still shows the favorite's "100.0" as the same number "100".
TEST_F(FavoritesTest, NumbersMatchUnderADecimalCommaLocale) {
    // Set before the file is written and the panel built, so both happen under the decimal comma.
    // A locale-bound parse of "100.0" would stop at the point and leave ".0" over.
    ppdetest::ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "no de_DE locale installed";
    favorite("Heavy", {{"MediaTypeWeightValue", "100.0"}, {"ColorMode", "Gray"}});
    show();
    choose("Heavy");
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("MediaTypeWeightValue"), "100");
    ASSERT_TRUE(takes("ColorMode", "Color"));
    EXPECT_EQ(ppde::toolkit::titleOfSelectedItem(popup()), changed("Heavy"));
    // With ColorMode back at "Gray", only the weight could keep the mark: "100" in the field
    // against "100.0" in the file.
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    EXPECT_EQ(ppde::toolkit::titleOfSelectedItem(popup()), "Heavy");
}

TEST_F(FavoritesTest, DeletingTheLastFavoriteLeavesTheDefaultEntryAlone) {
    std::string path = favorite("Only", {{"ColorMode", "Gray"}});
    show();
    choose("Only");
    // The answer is set before the click, as the question comes up during the handler.
    presenter_->answerButton("No");
    panel_->clickedDeleteFavoriteButton(nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The question names the favorite it would delete.
    ASSERT_FALSE(presenter_->alerts().empty());
    EXPECT_EQ(presenter_->alerts().back().informativeText, "Do you want to delete the favorite “Only”?");

    presenter_->answerButton("Yes");
    panel_->clickedDeleteFavoriteButton(nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The empty entry goes along with the last favorite, from three items to one.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Standard Settings"}));
    EXPECT_FALSE(panel_->deleteFavoriteButton()->isEnabled());
}

TEST_F(FavoritesTest, SavedFavoriteIsSelectedAgainWhenRestoring) {
    std::string path = favorite("Proof", {{"ColorMode", "Gray"}});
    show();
    choose("Proof");
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    // The ticket carries the escaped full path, not the title "Proof".
    EXPECT_EQ(entry(custom("FavoriteName")), ppde::TicketValueEscaping::escape(path));

    ppde::PrintSettings carried = *host_->printSettings();
    auto next = std::make_shared<ppde::PrintDialogHost>();
    next->setPrintSettings(carried);
    ASSERT_TRUE(next->selectPrinter(ppde::Printer::ppdFile(ppdPath())));
    panel_ = makePanel(next);
    host_ = next;
    // No choose() follows here; the selection has to come from the settings carried over to the
    // new host.
    show();
    EXPECT_EQ(ppde::toolkit::titleOfSelectedItem(popup()), "Proof");
}

}  // namespace
