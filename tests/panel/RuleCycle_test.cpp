// Cooperation rules that lead back and forth (ColorMode Color sets
// DocumentOrientation Landscape, Landscape sets ColorMode Gray, ...) on a copy
// of the sample bundle: a change through the panel ends as the store alone
// ends it, whichever favorite is chosen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <set>

#include "PanelFixture.h"
#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PropertyList.h"
#include "options/PrintOptionConverter.h"
#include "panes/PanePlugInMgr.h"
#include "toolkit/PopupButton.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Dictionary;
using foundation::Value;
using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace fs = std::filesystem;

class RuleCycleThroughThePanel : public PanelFixture {
protected:
    // The sample bundle with links to its files and a UI description of its
    // own in which ColorMode and DocumentOrientation set each other.
    std::string bundleDir() override {
        const fs::path copy = fs::path(copy_.path()) / "ProductionPressPDE.plugin";
        fs::create_directory(copy);
        for (const auto& e : fs::recursive_directory_iterator(PPDE_BUNDLE_DIR)) {
            const fs::path target = copy / e.path().lexically_relative(PPDE_BUNDLE_DIR);
            if (e.is_directory()) fs::create_directory(target);
            else fs::create_symlink(e.path(), target);
        }
        const fs::path ui = copy / "Contents/Resources/UI.plist";
        auto description = foundation::PropertyList::readFile(fs::read_symlink(ui).string());
        EXPECT_TRUE(description) << description.error();
        Dictionary& root = *description->dictionary();
        root.at("ColorMode").dictionary()->set(
            "cooperation", Dictionary{{"Color", Dictionary{{"DocumentOrientation", "Landscape"}}},
                                      {"Gray", Dictionary{{"DocumentOrientation", "Portrait"}}}});
        root.at("DocumentOrientation").dictionary()->set(
            "cooperation", Dictionary{{"Landscape", Dictionary{{"ColorMode", "Gray"}}},
                                      {"Portrait", Dictionary{{"ColorMode", "Color"}}}});
        // The keywords a change of ColorMode reaches: the two and ColorMode's conditions.
        reached_ = {"ColorMode", "DocumentOrientation"};
        for (const auto& [choice, targets] : root["ColorMode"].dictionaryOr()["condition"].dictionaryOr())
            for (const auto& [keyword, state] : targets.dictionaryOr()) reached_.insert(keyword);
        fs::remove(ui);
        EXPECT_TRUE(foundation::PropertyList::writeXmlFile(*description, ui.string()));
        return copy.string();
    }

    void writeFavorite(const std::string& name, const Dictionary& canonical) {
        auto folders = ppde::AppPreference::sharedInstance().favoriteFolderPathArray(true);
        ASSERT_EQ(folders.size(), 1u);
        ppde::FavoriteFile file;
        file.setOptions(ppde::PrintOptionConverter::sharedInstance().toInputMgrFormat(canonical));
        ASSERT_TRUE(file.writeToFile(folders.at(0) + "/" + name + ".pfj"));
    }

    std::string value(const std::string& key) {
        return panel_->panePlugInMgr().getStringValueFromKey(key).value_or("<none>");
    }

    ppdetest::TempDir copy_;
    std::set<std::string> reached_;
};

struct FlipStart {
    const char* favorite;
    const char* colorMode;  // what choosing the favorite shows
};

void PrintTo(const FlipStart& start, std::ostream* out) { *out << start.favorite; }

class FlipCycle : public RuleCycleThroughThePanel, public ::testing::WithParamInterface<FlipStart> {};

TEST_P(FlipCycle, EndsAsTheStoreAloneEndsIt) {
    writeFavorite("Proof", {{"ColorMode", "Gray"}});
    show();
    ASSERT_TRUE(ppde::toolkit::selectItemWithTitle(panel_->favoritePopup(), GetParam().favorite));
    panel_->selectFavorite(panel_->favoritePopup());
    ASSERT_EQ(value("ColorMode"), GetParam().colorMode);
    ASSERT_EQ(value("DocumentOrientation"), "Portrait");

    std::vector<std::string> logs;
    foundation::setLogSink([&](const std::string& line) { logs.push_back(line); });
    // Color sets Landscape, whose rule sets Gray while ColorMode's own rules
    // still run: the store keeps that Gray and stops, as `ppde rules` does.
    // Applying the favorite again inside the change restored every option and
    // ran every rule within the running ones (with other rules it never ended).
    std::set<std::string> posted;
    foundation::NotificationCenter::defaultCenter().setPostHook(
        [&](const foundation::Notification& n) { posted.insert(n.name); });
    EXPECT_FALSE(takes("ColorMode", "Color"));
    foundation::NotificationCenter::defaultCenter().setPostHook({});
    foundation::setLogSink({});
    EXPECT_EQ(value("ColorMode"), "Gray");
    EXPECT_EQ(value("DocumentOrientation"), "Landscape");
    // Only what the rules reach is announced: applying the whole option set
    // again inside the change announced some fifty other keywords as well.
    for (const auto& name : posted) {
        const std::string keyword = name.rfind("ValueChangFinished_", 0) == 0 ? name.substr(19) : name;
        EXPECT_TRUE(reached_.count(keyword)) << name;
    }
    int cycles = 0;
    for (const auto& line : logs) cycles += line.find("### Rule cycle") != std::string::npos;
    EXPECT_EQ(cycles, 1);
}

INSTANTIATE_TEST_SUITE_P(Favorites, FlipCycle,
                         ::testing::Values(FlipStart{"Standard Settings", "Auto"}, FlipStart{"Proof", "Gray"}),
                         [](const auto& info) { return info.index == 0 ? std::string("Defaults") : std::string("FavoriteFile"); });

}  // namespace
