// The main pane on the sample product: built once, fitted to the device's
// data sets, its buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "PanelFixture.h"
#include "dialogs/PdeAutomaticPaperTraySelection.h"
#include "foundation/Localized.h"
#include "foundation/Preferences.h"
#include "toolkit/UserInput.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using ppdetest::PanelFixture;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

std::vector<std::string> keywords(const ppde::PPSPUI* control) {
    std::vector<std::string> out;
    if (control && control->popupButtonArray())
        for (const auto& item : *control->popupButtonArray()) out.push_back(item.keyword);
    return out;
}

ppde::PPSPUI* mainView(ppde::DtpuPDEByCocoa& panel, const std::string& key) {
    return ppde::toolkit::outlet<ppde::PPSPUI>(panel.panelView(), "_ppsp_" + key);
}

// A label or button that still shows a key of the panel's table shows it untranslated.
TEST_F(PanelFixture, MainPaneTextsShowInTheUsersLanguage) {
    for (const char* language : {"de", "ja"}) {
        foundation::Preferences::setPreferredLanguages({language});
        panel_ = makePanel(host_);
        show();
        int texts = 0;
        for (QWidget* w : panel_->panelView()->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
            if (text.isEmpty()) continue;
            ++texts;
            auto translated = foundation::localizedIfPresent(*bundle_, text.toStdString());
            EXPECT_TRUE(!translated || *translated == text.toStdString())
                << language << ": " << w->objectName().toStdString() << " shows \"" << text.toStdString() << "\", not \""
                << *translated << "\"";
        }
        EXPECT_GT(texts, 10) << language;
    }
    foundation::Preferences::reset();
}

TEST_F(PanelFixture, BuildingTwiceRegistersTheViewsOnce) {
    show();
    size_t once = panel_->panePlugInMgr().ppspMgr().controlsOf("ColorMode").size();
    panel_->_buildUi();
    panel_->willShow();
    EXPECT_EQ(panel_->panePlugInMgr().ppspMgr().controlsOf("ColorMode").size(), once);
}

// The sample device: feeders 1-5, 14-17 and 19; stackers 9, 10, 4, 6, 3, 16 and 11;
// every finisher but single and quad stitching and some punches; offset fitted.
TEST_F(PanelFixture, TraysAndFinishersFollowTheDevice) {
    show();
    EXPECT_EQ(keywords(mainView(*panel_, "NWInputSlot")),
              (std::vector<std::string>{"AutoSelect", "Tray1", "Tray2", "Tray3", "Tray4", "Manual", "TrayA1_1", "TrayA1_2",
                                        "TrayA2_1", "TrayA2_2", "TrayStk"}));
    EXPECT_EQ(keywords(mainView(*panel_, "OutputTray")),
              (std::vector<std::string>{"Auto", "Stackertray", "Stackertray2", "Autochange", "Stackertoptray",
                                        "D3finishertray", "D3finishertoptray", "Documentfinishing"}));
    std::vector<std::string> staple = keywords(mainView(*panel_, "StapleMode"));
    auto has = [&](const char* k) { return std::find(staple.begin(), staple.end(), k) != staple.end(); };
    EXPECT_TRUE(has("TopLeftCorner"));
    EXPECT_TRUE(has("TopEdge"));
    EXPECT_FALSE(has("TopCenter"));  // no single stitching
    EXPECT_FALSE(has("TopEdge4"));   // no quad stitching
    EXPECT_FALSE(mainView(*panel_, "StapleMode")->isHidden());
    EXPECT_FALSE(mainView(*panel_, "OffsetMode")->isHidden());
}

// The sample's rules: corner stapling needs the finisher tray, so with a
// stacker tray chosen the store asks whether it may change the tray.
TEST_F(PanelFixture, ConflictQuestionDecidesTheChange) {
    show();
    ASSERT_TRUE(takes("OutputTray", "Stackertray"));
    presenter_->answerButton("No");
    EXPECT_FALSE(takes("StapleMode", "TopLeftCorner"));
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("OutputTray"), "Stackertray");
    presenter_->answerButton("Yes");
    EXPECT_TRUE(takes("StapleMode", "TopLeftCorner"));
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("OutputTray"), "D3finishertray");
    EXPECT_EQ(presenter_->unansweredCount(), 0);
}

TEST_F(PanelFixture, RevertToDefaultsTurnsDuplexOffAndCollationOn) {
    show();
    ASSERT_TRUE(takes("DuplexMode", "DuplexNoTumble"));
    panel_->setCollate(false);
    panel_->clickedRevertToDefaultSettings(nullptr);
    EXPECT_EQ(panel_->printOption()->stringFor("DuplexMode"), "None");
    EXPECT_EQ(panel_->printOption()->stringFor("Collate"), "True");
    EXPECT_TRUE(window_->collate->isChecked());
    EXPECT_TRUE(host_->printSettings()->collate());
}

// The sample description offers the bypass, so its button is there; each
// tray button runs its window modally and gathers the values when it closes.
TEST_F(PanelFixture, TrayButtonsRunTheirWindowsAndGather) {
    show();
    QPushButton* bypass = panel_->bypassPaperTraySelectionButton();
    ASSERT_NE(bypass, nullptr);
    EXPECT_FALSE(bypass->isHidden());
    auto* automatic = ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_automaticPaperTraySelectionButton");
    ASSERT_NE(automatic, nullptr);

    for (QPushButton* button : {automatic, bypass}) {
        QWidget* shown = nullptr;
        presenter_->onModal([&](QWidget* window) {
            shown = window;
            ppde::toolkit::userClick(ppde::toolkit::outlet<QPushButton>(window, "_close"));
        });
        ASSERT_TRUE(ppde::toolkit::userClick(button));
        ppde::PdeAutomaticPaperTraySelection* dialog =
            button == bypass ? panel_->bypassPaperTraySelection() : panel_->automaticPaperTraySelection();
        EXPECT_EQ(shown, dialog->window());
        EXPECT_FALSE(presenter_->isRunningModal());
    }
    EXPECT_TRUE(panel_->printOption()->contains("MediaTypeSequence"));
}

QPushButton* buttonWithAction(QWidget* window, const std::string& action) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (ppde::toolkit::actionOf(b) == action) return b;
    return nullptr;
}

// OK in the detailed settings window with nothing changed changes nothing,
// collation included (the window's panes do not hold it).
TEST_F(PanelFixture, OkInTheDetailedSettingsWithoutAChangeKeepsTheOptions) {
    show();
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    const foundation::Dictionary before = *panel_->printOption();
    ASSERT_TRUE(host_->printSettings()->collate());
    presenter_->onModal([&](QWidget* window) { ppde::toolkit::userClick(buttonWithAction(window, "okButton:")); });
    ASSERT_TRUE(ppde::toolkit::userClick(
        ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_showDetailedSettingsButton")));
    for (const auto& [key, value] : before) EXPECT_EQ((*panel_->printOption())[key], value) << key;
    EXPECT_TRUE(host_->printSettings()->collate());
}

// A change made in the detailed settings window and then cancelled leaves the
// options as they were when the window opened.
TEST_F(PanelFixture, CancellingTheDetailedSettingsKeepsTheOptions) {
    show();
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    const foundation::Dictionary before = *panel_->printOption();
    bool changed = false;
    presenter_->onModal([&](QWidget* window) {
        for (auto* view : window->findChildren<ppde::PPSPUI*>())
            if (view->mainKeyword() == "ColorMode" && view->popupButton())
                changed = ppde::toolkit::UserInput::set(view, "Color").ok() || changed;
        ppde::toolkit::userClick(buttonWithAction(window, "cancelButton:"));
    });
    auto* detailed = ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_showDetailedSettingsButton");
    ASSERT_TRUE(ppde::toolkit::userClick(detailed));
    EXPECT_TRUE(changed);
    for (const auto& [key, value] : before) EXPECT_EQ((*panel_->printOption())[key], value) << key;
    EXPECT_TRUE(detailed->isEnabled());
}

// What a person reads off the view: the pop-up's shown title, or the tick of the check box.
std::string shownIn(const ppde::PPSPUI* view) {
    if (!view) return "<no view>";
    if (view->popupButton()) return view->popupButton()->currentText().toStdString();
    if (view->checkbox()) return view->checkbox()->isChecked() ? "[x]" : "[ ]";
    return "<neither pop-up nor check box>";
}

// A change made in the detailed settings window shows in the main pane after
// OK; after Cancel the main pane shows again what it showed when the window opened.
TEST_F(PanelFixture, MainPaneShowsWhatTheDetailedSettingsWindowLeaves) {
    show();
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    for (const char* button : {"cancelButton:", "okButton:"}) {
        presenter_->onModal([&](QWidget* window) {
            for (auto* view : window->findChildren<ppde::PPSPUI*>())
                if (view->mainKeyword() == "ColorMode" && view->popupButton()) {
                    EXPECT_TRUE(ppde::toolkit::UserInput::set(view, "Color"));
                }
            ppde::toolkit::userClick(buttonWithAction(window, button));
        });
        ASSERT_TRUE(ppde::toolkit::userClick(
            ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_showDetailedSettingsButton")));
        const bool ok = std::string(button) == "okButton:";
        EXPECT_EQ(shownIn(mainView(*panel_, "ColorMode")), ok ? "Colour" : "Black and White") << button;
        EXPECT_EQ(panel_->printOption()->stringFor("ColorMode"), ok ? "Color" : "Gray") << button;
    }
}

// Each option of the main pane at a value other than its default, what its
// view shows for it, and what the job then carries (the PPD's choices, else
// the panel's entries) and its summary line, where the summary has one.
struct MainPaneCase {
    const char* keyword;
    const char* value;
    const char* shown;
    std::vector<std::pair<std::string, std::string>> ticket;
    std::optional<std::pair<std::string, std::string>> summary;
};

const MainPaneCase kMainPaneCases[] = {
    {"ColorMode", "Gray", "Black and White", {{"ColorMode", "Gray"}}, {{"Colour Mode", "Black and White"}}},
    {"StapleMode", "TopLeftCorner", "Top Left", {{"StapleMode", "TopLeftCorner"}}, {{"Staple", "Top Left"}}},
    {"Punch_PunchHoles", "LeftHoles2", "2 Holes, Left", {{"Punch", "Left"}, {"PunchHoles", "Holes2"}}, std::nullopt},
    {"Fold", "ZfoldRightBind", "Z-Fold, Right Binding", {{"Fold", "ZfoldRightBind"}}, {{"Fold", "Z-Fold, Right Binding"}}},
    {"OutputTray", "Stackertray", "Stacker Tray", {{"OutputTray", "Stackertray"}}, {{"Output Tray", "Stacker Tray"}}},
    {"OffsetMode", "Offset", "[x]", {{"OffsetMode", "Offset"}}, {{"Offset Each Set", "On"}}},
    {"AutoTraySettingToBypass", "True", "[x]", {{"AutoTraySettingToBypass", "True"}}, std::nullopt},
    {"DuplexMode", "DuplexNoTumble", "Long-Edge Binding", {{"DuplexMode", "DuplexNoTumble"}},
     {{"2-Sided Printing", "Long-Edge Binding"}}},
    {"PagePrintOnCenter", "True", "[x]", {{"PagePrintOnCenter", "True"}}, {{"Print on the Centre of the Sheet", "On"}}},
    {"NWInputSlot", "Tray2", "Tray 2", {{"NWInputSlot", "Tray2"}}, {{"Paper Tray", "Tray 2"}}},
};

void PrintTo(const MainPaneCase& c, std::ostream* out) { *out << c.keyword << "=" << c.value; }

class MainPaneOption : public PanelFixture, public ::testing::WithParamInterface<MainPaneCase> {
protected:
    // The job's value of a key after a save: the PPD's marked choice, else the panel's entry.
    std::string ticket(const std::string& key) const {
        const foundation::Dictionary marked = host_->markedChoices();
        return marked.contains(key) ? marked.stringFor(key) : entry(custom(key));
    }
    void expectShownAndCarried() {
        const MainPaneCase& c = GetParam();
        ASSERT_TRUE(panel_->saveValuesAndReturnError());
        EXPECT_EQ(shownIn(mainView(*panel_, c.keyword)), c.shown);
        for (const auto& [key, value] : c.ticket) EXPECT_EQ(ticket(key), value) << key;
        if (c.summary) {
            EXPECT_EQ(panel_->summaryInfo().stringFor(c.summary->first), c.summary->second);
        }
        EXPECT_EQ(presenter_->unansweredCount(), 0);
    }
};

// ppde-print's --set and the scripts change an option through its first
// view, which for most of these lives in a pane of the detailed settings.
TEST_P(MainPaneOption, SetThroughTheInputPathShowsInTheMainPane) {
    show();
    ASSERT_TRUE(takes(GetParam().keyword, GetParam().value));
    expectShownAndCarried();
}

TEST_P(MainPaneOption, SetInTheMainPaneReachesTheJob) {
    show();
    auto set = ppde::toolkit::UserInput::set(mainView(*panel_, GetParam().keyword), GetParam().value);
    ASSERT_TRUE(set) << set.error();
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey(GetParam().keyword), GetParam().value);
    expectShownAndCarried();
}

INSTANTIATE_TEST_SUITE_P(Sample, MainPaneOption, ::testing::ValuesIn(kMainPaneCases),
                         [](const ::testing::TestParamInfo<MainPaneCase>& info) { return std::string(info.param.keyword); });

}  // namespace
