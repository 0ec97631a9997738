// The automatic and bypass tray windows of the sample product's main pane.
#include "dialogs/PdeAutomaticPaperTraySelection.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "PanelFixture.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/UiLoader.h"

namespace {

using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

const char* const kBypassPaperType =
    "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
    "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";

std::vector<std::string> names(const ppde::PPSPUIList& list) {
    std::vector<std::string> out;
    for (const auto& [name, control] : list) out.push_back(name);
    return out;
}

void closeWindow(QWidget* window) { ppde::toolkit::userClick(ppde::toolkit::outlet<QPushButton>(window, "_close")); }

TEST_F(PanelFixture, EachModeSetsUpItsOwnControls) {
    show();
    ppde::PdeAutomaticPaperTraySelection* automatic = panel_->automaticPaperTraySelection();
    ppde::PdeAutomaticPaperTraySelection* bypass = panel_->bypassPaperTraySelection();
    EXPECT_EQ(names(automatic->getListPPSPUI()),
              (std::vector<std::string>{"PaperType_MediaTypeTabbed", "PaperTypeCustomName", "MediaTypeSequence", "PaperColor",
                                        "PaperColorCustomName", "MediaTypeWeightValue", "MediaTypeCoatingMaterial",
                                        "MediaTypeDrilled", "MediaTypeGlossFine", "MediaTypePreprinted"}));
    EXPECT_EQ(names(bypass->getListPPSPUI()), (std::vector<std::string>{kBypassPaperType, "MediaTypeSequenceBypass",
                                                                         "PaperColorBypass", "MediaTypeWeightBypass"}));
    // Only the bypass window, without media controls, drops its right half.
    EXPECT_EQ(bypass->window()->width(), automatic->window()->width() / 2 + 32);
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
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.back().keyword, "Thick3_False_None_False_False_3");
    EXPECT_EQ(items.back().title, "Uncoated Offset 250 g/m2 (Server Paper 3)");
    size_t count = items.size();
    panel_->bypassPaperTraySelection()->setPaperTypeCustomList(foundation::Array{});
    EXPECT_EQ(paperType->popupButtonArray()->size(), count);
}

TEST_F(PanelFixture, CustomColourNameIsOnlyForCustomColourAndTypedTextSurvivesClosing) {
    show();
    ppde::PdeAutomaticPaperTraySelection* automatic = panel_->automaticPaperTraySelection();
    ppde::PPSPUI* customName = automatic->getListPPSPUI().find("PaperColorCustomName");
    ppde::PPSPUI* sequence = automatic->getListPPSPUI().find("MediaTypeSequence");
    ASSERT_TRUE(customName && sequence && sequence->text);
    bool customEnabled = true;
    presenter_->onModal([&](QWidget* window) {
        customEnabled = customName->isEnabled();
        sequence->text->setFocus();
        sequence->text->setText("4");  // typed, not committed with Return
        closeWindow(window);
    });
    automatic->modalWindow([] {});
    EXPECT_FALSE(customEnabled);
    EXPECT_EQ(automatic->getTextFieldStringDictionary().stringFor("MediaTypeSequence"), "4");
}

}  // namespace
