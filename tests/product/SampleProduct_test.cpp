// The sample product as the build installs it, driven by the real pane plug-in
// manager: its panes load and bind every option view, its defaults are
// consistent, and they survive the conversions to the PPD's and the
// favorites' forms.
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "options/PpdFile.h"
#include "options/PrintOptionConverter.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Dictionary;

namespace {

const char* const kGenericPanes[] = {"Page", "Layout", "Finishing", "Color", "ColorReplacement", "Security", "SpoolOptions"};

class SampleProduct : public ::testing::Test {
protected:
    void SetUp() override {
        presenter_ = std::make_shared<ppde::toolkit::ScriptedPresenter>();
        scoped_ = std::make_unique<ppde::toolkit::ScopedPresenter>(presenter_);
        bundle_ = std::make_shared<foundation::Bundle>(PPDE_BUNDLE_DIR);
        mgr_ = std::make_unique<ppde::PanePlugInMgr>(bundle_);
        ASSERT_TRUE(mgr_->loadPlugIns());
        for (const char* name : kGenericPanes) {
            QWidget* view = mgr_->panelViewOfBundleName(name);
            ASSERT_NE(view, nullptr) << name;
            views_.emplace_back(view);  // the panes are ours until a window takes them
        }
    }

    Dictionary defaults() { return mgr_->defaultSettings(); }

    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter_;
    std::unique_ptr<ppde::toolkit::ScopedPresenter> scoped_;
    std::shared_ptr<foundation::Bundle> bundle_;
    std::unique_ptr<ppde::PanePlugInMgr> mgr_;
    std::vector<std::unique_ptr<QWidget>> views_;
};

TEST_F(SampleProduct, EveryGenericPaneHasItsNameAndBindsEveryOptionView) {
    for (size_t i = 0; i < std::size(kGenericPanes); ++i) {
        const std::string name = kGenericPanes[i];
        EXPECT_FALSE(mgr_->panelNameOfBundleName(name).empty()) << name;
        auto views = mgr_->getPPSPUIControls(views_[i].get());
        ASSERT_FALSE(views.empty()) << name;
        for (ppde::PPSPUI* v : views)  // binding clears the tool tip that named the description
            EXPECT_TRUE(v->toolTip().isEmpty()) << name << ": " << v->toolTip().toStdString();
        EXPECT_FALSE(mgr_->paneControllerOfBundleName(name)->getListPPSPUI().empty()) << name;
    }
    EXPECT_TRUE(presenter_->alerts().empty()) << "building the panes asked the user something";
}

TEST_F(SampleProduct, DefaultsPassTheConsistencyCheck) {
    Dictionary d = defaults();
    ASSERT_GT(d.size(), 100u);
    EXPECT_EQ(mgr_->consistencyAlertKeys(d), std::vector<std::string>());
}

// The keys that the conversion does not bring back by design: the scale-to-fit
// flags return only for n-up and booklet layouts, and the user-ID kind is
// replaced by the login name.
const std::set<std::string> kOneWay = {"ImpositionNup_Fitting", "ImpositionBooklet_Fitting", "AuthJobUserIdType",
                                       "AuthJobUserId"};

// Option values as the store holds them: booleans as "True" and "False".
std::string optionText(const foundation::Value& v) {
    if (v.isBool()) return v.boolValue() ? "True" : "False";
    return v.description();
}

TEST_F(SampleProduct, DefaultsMarkPpdChoicesAndComeBackFromCanonicalForm) {
    const Dictionary internal = defaults();
    Dictionary canonical = internal;
    ppde::PrintOptionConverter::convertToCanonicalPpdKeyword(canonical, true);

    auto ppd = ppde::PpdFile::initWithContentsOfFile(bundle_->resourcesPath() + "/ProductionPress.ppd");
    ASSERT_NE(ppd, nullptr);
    for (const auto& [key, value] : canonical)
        if (ppd->isExists(key)) {
            EXPECT_TRUE(ppd->isExists(key, value.description())) << key << " = " << value.description();
        }

    Dictionary back = canonical;
    ppde::PrintOptionConverter::convertToInternalPpdKeyword(back);
    for (const auto& [key, value] : internal) {
        if (kOneWay.count(key)) continue;
        EXPECT_EQ(back[key].description(), value.description()) << key;
    }
}

TEST_F(SampleProduct, FavoritesKeepEveryCanonicalOption) {
    Dictionary canonical = defaults();
    ppde::PrintOptionConverter::convertToCanonicalPpdKeyword(canonical, true);
    auto table = foundation::PropertyList::readFile(bundle_->resourcesPath() + "/ConvertTable.plist");
    ASSERT_TRUE(table.ok());

    Dictionary tagged = ppde::PrintOptionConverter::toInputMgrFormat(canonical, table->dictionaryOr());
    Dictionary back = ppde::PrintOptionConverter::toPpdKeywordFormat(tagged, table->dictionaryOr());
    for (const auto& [key, value] : canonical) {
        EXPECT_TRUE(table->dictionaryOr().contains(key)) << key << " has no tag key: favorites would drop it";
        if (optionText(value).empty()) continue;  // empty texts have nothing to keep
        EXPECT_EQ(optionText(back[key]), optionText(value)) << key;
    }
}

// Options that count only in the state another option gives them.
const std::map<std::string, std::pair<std::string, std::string>> kContext = {
    {"ImpositionNup_NumOfPages", {"ImpositionMode_ImpositionCustomMode", "Nup"}},
    {"ImpositionBooklet_LayoutBaseFile", {"ImpositionMode_ImpositionCustomMode", "Booklet"}},
    {"RenderingProfileType", {"RenderingProfile", "False"}},
};
// ...except the printer's own profile, which the check box stands for: with the
// box cleared and no profile name the canonical form asks for an ICC profile.
const std::set<std::pair<std::string, std::string>> kNotInContext = {{"RenderingProfileType", "PrinterStandard"}};

// Every choice of every control, one at a time on top of the defaults, comes
// back from the canonical form and from a favorite unchanged.
TEST_F(SampleProduct, EveryChoiceComesBackFromCanonicalFormAndFavorites) {
    auto ui = foundation::PropertyList::readFile(mgr_->getUIFilePath());
    auto table = foundation::PropertyList::readFile(bundle_->resourcesPath() + "/ConvertTable.plist");
    ASSERT_TRUE(ui.ok() && table.ok());
    const Dictionary base = defaults();
    size_t checked = 0;
    for (const auto& [name, desc] : ui->dictionaryOr()) {
        const std::string key = desc.dictionaryOr().stringFor("mainKeyword");
        if (key.empty() || kOneWay.count(key) || !base.contains(key)) continue;
        for (const auto& choice : desc.dictionaryOr()["choices"].arrayOr()) {
            const std::string value = choice.dictionaryOr().stringFor("choice");
            if (value.empty() || kNotInContext.count({key, value})) continue;  // a separator
            Dictionary d = base;
            if (auto c = kContext.find(key); c != kContext.end()) d.set(c->second.first, foundation::Value(c->second.second));
            d.set(key, foundation::Value(value));
            Dictionary canonical = d;
            ppde::PrintOptionConverter::convertToCanonicalPpdKeyword(canonical, true);
            Dictionary tagged = ppde::PrintOptionConverter::toInputMgrFormat(canonical, table->dictionaryOr());
            Dictionary fromFavorite = ppde::PrintOptionConverter::toPpdKeywordFormat(tagged, table->dictionaryOr());
            for (Dictionary* back : {&canonical, &fromFavorite}) {
                ppde::PrintOptionConverter::convertToInternalPpdKeyword(*back);
                EXPECT_EQ(optionText((*back)[key]), value) << name << (back == &canonical ? "" : " (favorite)");
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 300u);
}

TEST(SampleProductFiles, EveryInterfaceFileLoads) {
    std::vector<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(PPDE_BUNDLE_DIR))
        if (e.path().extension() == ".ui") files.push_back(e.path().string());
    ASSERT_GE(files.size(), 15u);
    for (const auto& f : files) {
        auto loaded = ppde::toolkit::UiLoader::load(f);
        ASSERT_TRUE(loaded.ok()) << f << ": " << (loaded.ok() ? "" : loaded.error());
        delete *loaded;
    }
}

}  // namespace
