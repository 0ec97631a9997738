// The automatic and bypass tray windows of the sample product's main pane.
#include "dialogs/PdeAutomaticPaperTraySelection.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <iterator>

#include "PanelFixture.h"
#include "foundation/Json.h"
#include "foundation/PropertyList.h"
#include "toolkit/PopupButton.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

// Six option keywords joined by underscores: one bypass popup sets type, tab, coating, preprint,
// drilling and custom number together. The tests use the string both as an expected control name
// and as the key to find that control, so it must match the control's name exactly.
const char* const kBypassPaperType =
    "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
    "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";

// Keeps the order of the list, so comparing the result checks the sequence of the controls as well
// as which ones are there.
std::vector<std::string> names(const ppde::PPSPUIList& list) {
    std::vector<std::string> out;
    for (const auto& [name, control] : list) out.push_back(name);
    return out;
}

// Closes the window by a click on its button, as a user would. The tests call it from the onModal
// hook, while the window is running.
void closeWindow(QWidget* window) { ppde::toolkit::userClick(ppde::toolkit::outlet<QPushButton>(window, "_close")); }

TEST_F(PanelFixture, EachModeSetsUpItsOwnControls) {
    show();
    ppde::PdeAutomaticPaperTraySelection* automatic = panel_->automaticPaperTraySelection();
    ppde::PdeAutomaticPaperTraySelection* bypass = panel_->bypassPaperTraySelection();
    EXPECT_EQ(names(automatic->getListPPSPUI()),
              (std::vector<std::string>{"PaperType_MediaTypeTabbed", "PaperTypeCustomName", "MediaTypeSequence", "PaperColor",
                                        "PaperColorCustomName", "MediaTypeWeightValue", "MediaTypeCoatingMaterial",
                                        "MediaTypeDrilled", "MediaTypeGlossFine", "MediaTypePreprinted"}));
    // Bypass folds into its first control what the automatic window spreads over several, such as
    // MediaTypeCoatingMaterial, MediaTypeDrilled and MediaTypePreprinted.
    EXPECT_EQ(names(bypass->getListPPSPUI()), (std::vector<std::string>{kBypassPaperType, "MediaTypeSequenceBypass",
                                                                         "PaperColorBypass", "MediaTypeWeightBypass"}));
    // Only the bypass window, without media controls, drops its right half.
    EXPECT_EQ(bypass->window()->width(), automatic->window()->width() / 2 + 32);
    // The keys are compared in order, and that order is not the one of the control list:
    // MediaTypePreprinted comes before MediaTypeCoatingMaterial here. PaperType_MediaTypeTabbed,
    // PaperColor and MediaTypeGlossFine have no entry.
    EXPECT_EQ(automatic->getTextFieldStringDictionary().keys(),
              (std::vector<std::string>{"PaperTypeCustomName", "MediaTypeSequence", "PaperColorCustomName",
                                        "MediaTypeWeightValue", "MediaTypePreprinted", "MediaTypeCoatingMaterial",
                                        "MediaTypeDrilled"}));
    EXPECT_EQ(bypass->getTextFieldStringDictionary().keys(), (std::vector<std::string>{"MediaTypeSequenceBypass"}));
}

TEST_F(PanelFixture, ServerPaperTypesFollowTheBypassPaperTypes) {
    show();  // the shown panel hands the "PrePostDevice" set to both windows
    ppde::PPSPUI* paperType = panel_->bypassPaperTraySelection()->getListPPSPUI().find(kBypassPaperType);
    ASSERT_NE(paperType, nullptr);
    ASSERT_TRUE(paperType->popupButtonArray());
    const auto& items = *paperType->popupButtonArray();
    // Makes sure the list is not empty before back() is used on it below.
    ASSERT_GE(items.size(), 3u);
    // The value has one part per keyword of the control name, in the same order: Thick3 is the
    // type, False the tab, None the coating, False the preprint, False the drilling and 3 the
    // custom number.
    EXPECT_EQ(items.back().keyword, "Thick3_False_None_False_False_3");
    EXPECT_EQ(items.back().title, "Uncoated Offset 250 g/m2 (Server Paper 3)");
    // The size is copied before the call because items is a reference and may show a later change.
    // An empty server list must neither add an item nor take one away.
    size_t count = items.size();
    panel_->bypassPaperTraySelection()->setPaperTypeCustomList(foundation::Array{});
    EXPECT_EQ(paperType->popupButtonArray()->size(), count);
}

// The server's paper types name the type, tab, coating, preprint, drilling and
// custom number together. The automatic window adds them to its "PaperTypeD"
// control, whose values are made of exactly these parts; a description that
// shows "PaperType_MediaTypeTabbed" instead (type and tab, as the sample's)
// keeps its own items, since such a value could not be split into its options.
TEST(AutomaticTrayWindow, ServerPaperTypesGoOnlyWhereTheirValuesFit) {
    const std::string joined =
        "PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber";
    // The first control's values have six parts, one for each keyword in joined, so a six-part
    // server value fits. The second's have two, as in Plain_False, and the same server value has
    // four parts too many.
    const struct {
        const char* control;
        std::string mainKeyword, choice;
        bool takesServerTypes;
    } cases[] = {
        {"PaperTypeD", joined, "Plain_False_None_False_False_0", true},
        {"PaperType_MediaTypeTabbed", "PaperType_MediaTypeTabbed", "Plain_False", false},
    };
    // Each server entry is a pair of the title to show and the joined value to store.
    const foundation::Value server = foundation::Array{
        foundation::Array{std::string("Gloss Coated 128 g/m2"), std::string("Coated1_False_Gloss_False_False_1")}};
    // Each case builds a small bundle of its own: the sample's real window layout with a UI
    // description that holds just the control under test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ppdetest::TempDir dir;
        const std::string resources = "Sample.plugin/Contents/Resources/";
        auto layout = foundation::Bundle(PPDE_BUNDLE_DIR).pathForResource("AutomaticPaperTraySelection", "ui");
        std::ifstream in(layout);
        dir.write(resources + "AutomaticPaperTraySelection.ui", std::string(std::istreambuf_iterator<char>(in), {}));
        // The only choice is also the default, so the popup starts with one known item, already
        // selected.
        const std::string description = std::string("{\"") + c.control + "\": {\"mainKeyword\": \"" + c.mainKeyword +
                                        "\", \"control_type\": \"PopupButton\", \"choices\": [{\"choice\": \"" +
                                        c.choice + "\", \"text\": \"Plain\"}], \"default\": \"" + c.choice + "\"}}";
        auto ui = foundation::fromJsonText(description);
        ASSERT_TRUE(ui) << ui.error();
        ASSERT_TRUE(foundation::PropertyList::writeXmlFile(*ui, dir.path() + "/" + resources + "UI.plist"));

        ppde::PdeAutomaticPaperTraySelection automatic;
        ASSERT_TRUE(automatic.initializePanel(std::make_shared<foundation::Bundle>(dir.path() + "/Sample.plugin"), false, nullptr));
        ppde::PPSPUI* paperType = automatic.getListPPSPUI().find(c.control);
        ASSERT_NE(paperType, nullptr);
        automatic.setPaperTypeCustomList(server);
        std::vector<std::string> offered;
        // Reads the values behind the items rather than their titles, since the values are what
        // must fit the control's keywords.
        for (int i = 0; i < ppde::toolkit::numberOfItems(paperType->popupButton()); ++i)
            offered.push_back(ppde::toolkit::itemRepresentedObject(paperType->popupButton(), i).stringOr());
        // The control's own choice stays first and the server type follows it. For PaperTypeD that
        // gives two entries, for PaperType_MediaTypeTabbed just Plain_False.
        std::vector<std::string> expected{c.choice};
        if (c.takesServerTypes) expected.push_back("Coated1_False_Gloss_False_False_1");
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(paperType->getStringValue(), c.choice);  // the selection stays
    }
}

TEST_F(PanelFixture, CustomColourNameIsOnlyForCustomColourAndTypedTextSurvivesClosing) {
    show();
    ppde::PdeAutomaticPaperTraySelection* automatic = panel_->automaticPaperTraySelection();
    ppde::PPSPUI* customName = automatic->getListPPSPUI().find("PaperColorCustomName");
    ppde::PPSPUI* sequence = automatic->getListPPSPUI().find("MediaTypeSequence");
    ASSERT_TRUE(customName && sequence && sequence->text());
    // Starts as true so that the check after the window fails if the hook never ran.
    bool customEnabled = true;
    // The hook is set before modalWindow because it acts while that call runs the window.
    presenter_->onModal([&](QWidget* window) {
        customEnabled = customName->isEnabled();
        sequence->text()->setFocus();
        sequence->text()->setText("4");  // typed, not committed with Return
        closeWindow(window);
    });
    automatic->modalWindow([] {});
    EXPECT_FALSE(customEnabled);
    // Read after the window has closed: the 4 must have been taken over by closing alone.
    EXPECT_EQ(automatic->getTextFieldStringDictionary().stringFor("MediaTypeSequence"), "4");
}

// A view of the window can go while the window runs (a pane rebuilt behind
// it); closing and reading the window then pass over it.
TEST_F(PanelFixture, AViewDestroyedWhileTheTrayWindowRunsIsPassedOver) {
    show();
    ppde::PdeAutomaticPaperTraySelection* automatic = panel_->automaticPaperTraySelection();
    // Shows that the control exists at first, so the null found later can only come from its
    // deletion.
    ASSERT_TRUE(automatic->getListPPSPUI().find("PaperColorCustomName"));
    presenter_->onModal([&](QWidget* window) {
        // Deleted before the close click, so closing has to go through the controls with this one
        // already gone.
        delete automatic->getListPPSPUI().find("PaperColorCustomName");
        closeWindow(window);
    });
    automatic->modalWindow([] {});
    // The list must answer null for a destroyed control, not a dangling pointer.
    EXPECT_EQ(automatic->getListPPSPUI().find("PaperColorCustomName"), nullptr);
    foundation::Dictionary options;
    // Teal has no control left to hold it, while the 5 must still pass through readValues and
    // writeValues. One missing control may not stop the others from being read or written.
    automatic->readValues(foundation::Dictionary{{"PaperColorCustomName", "Teal"}, {"MediaTypeSequence", "5"}});
    automatic->writeValues(options);
    EXPECT_EQ(options.stringFor("MediaTypeSequence"), "5");
    EXPECT_EQ(options.stringFor("PaperColorCustomName"), "");
}

}  // namespace
