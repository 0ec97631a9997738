// ppde lint judges whether a child control fits its row from the heights it
// expects; those must be the heights the builder lays the sample product's
// controls out with, in every UI description of the product.
#include <filesystem>
#include <gtest/gtest.h>

#include "LintHeights.h"
#include "foundation/Bundle.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/Rect.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Dictionary;
using ppde::ControlDescription;
using ppde::PPSPUI;
using ppde::UIDescription;
using ppdetool::lint::lintControlHeight;
using ppdetool::lint::lintSpaceBelow;

namespace {

struct DescriptionFile {
    std::shared_ptr<foundation::Bundle> bundle;
    std::string path;
};

// The panel's description and every pane plug-in's own one.
std::vector<DescriptionFile> sampleDescriptions() {
    auto main = std::make_shared<foundation::Bundle>(PPDE_BUNDLE_DIR);
    std::vector<DescriptionFile> files = {{main, UIDescription::pathForBundle(*main)}};
    for (auto& e : fs::recursive_directory_iterator(main->plugInsPath())) {
        if (!e.is_directory() || e.path().extension() != ".bundle") continue;
        auto plugin = std::make_shared<foundation::Bundle>(e.path().string());
        std::string own = plugin->resourcesPath() + "/UI.plist";
        if (fs::exists(own)) files.push_back({plugin, own});
    }
    return files;
}

// A parent without a control of its own whose column holds the control and a
// plain pop-up after it: the distance between their rows is the room the
// builder leaves for the control.
std::unique_ptr<PPSPUI> columnOf(const std::string& name, const DescriptionFile& file, const UIDescription& ui) {
    Dictionary all = ui.dictionary();
    all.set("LintHeightsParent", Dictionary{{"other_controls", foundation::Array{name, "LintHeightsNext"}}});
    all.set("LintHeightsNext", Dictionary{{"mainKeyword", "LintHeightsNext"}, {"control_type", "PopupButton"}});
    auto source = std::make_shared<const UIDescription>(all);
    auto parent = std::make_unique<PPSPUI>();
    ppde::toolkit::setFrame(parent.get(), {0, 0, 400, 600});
    parent->setDescriptionSource(source);
    parent->setControlDictionary(all["LintHeightsParent"].dictionaryOr(), file.bundle);
    parent->updateControl();
    return parent;
}

}  // namespace

TEST(LintHeights, AreTheHeightsTheBuilderLaysEveryControlOfTheSampleOutWith) {
    size_t checked = 0;
    for (const auto& file : sampleDescriptions()) {
        auto ui = UIDescription::readFile(file.path);
        ASSERT_TRUE(ui) << ui.error();
        for (const auto& name : ui->controlNames()) {
            auto d = ui->find(name);
            if (!d) continue;
            auto parent = columnOf(name, file, *ui);
            const auto& rows = parent->childControls();
            ASSERT_EQ(rows.size(), 2u) << file.path << ": " << name;
            EXPECT_EQ(lintControlHeight(*d), rows[0]->getControlHeight()) << file.path << ": " << name;
            double between = ppde::toolkit::frameOf(rows[0]).y - ppde::toolkit::frameOf(rows[1]).y;
            EXPECT_EQ(lintControlHeight(*d) + lintSpaceBelow(*d), between) << file.path << ": " << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100u);
}
