// Saving favorites, naming the job and managing favorites through the main
// pane's buttons and the dialogs they open, driven as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileIconProvider>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <map>

#include <unistd.h>

#include "PanelFixture.h"
#include "dialogs/FavoriteWindowController.h"
#include "dialogs/JobNameWinController.h"
#include "dialogs/PdeAutomaticPaperTraySelection.h"
#include "dialogs/SaveFavoriteWindowController.h"
#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "foundation/Preferences.h"
#include "foundation/Localized.h"
#include "options/PrintOptionConverter.h"
#include "panes/PanePlugInMgr.h"
#include "panel/TicketValueEscaping.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"
#include "toolkit/UserInput.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace fs = std::filesystem;
namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace toolkit = ppde::toolkit;
using foundation::Dictionary;
using ppdetest::PanelFixture;

class FavoriteDialogsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        show();
    }
    std::string folder() { return ppde::AppPreference::sharedInstance().favoriteFolderPathArray(true).at(0); }
    std::string favorite(const std::string& name, const Dictionary& canonical, const std::string& comment = "") {
        ppde::FavoriteFile file;
        file.setOptions(ppde::PrintOptionConverter::sharedInstance().toInputMgrFormat(canonical));
        file.setComment(comment);
        std::string path = folder() + "/" + name + ".pfj";
        EXPECT_TRUE(file.writeToFile(path));
        panel_->buildFavoritePopup();
        return path;
    }
    QAbstractButton* mainButton(const char* name) { return toolkit::outlet<QAbstractButton>(panel_->panelView(), name); }
    // Presses a main-pane button; `inside` acts in the dialog it opens.
    void press(const char* button, std::function<void(QWidget*)> inside) {
        presenter_->onModal([inside](QWidget* w) { inside(w); });
        ASSERT_TRUE(toolkit::userClick(mainButton(button))) << button;
    }
    static void type(QWidget* w, const char* field, const std::string& text) {
        auto* f = toolkit::outlet<QLineEdit>(w, field);
        ASSERT_NE(f, nullptr) << field;
        toolkit::userClear(f);
        toolkit::userType(f, text);
    }
    static void click(QWidget* w, const char* name) { ASSERT_TRUE(toolkit::userClick(toolkit::outlet<QAbstractButton>(w, name))) << name; }
    std::vector<std::string> alertTexts() {
        std::vector<std::string> out;
        for (const auto& a : presenter_->alerts()) out.push_back(a.messageText + (a.informativeText.empty() ? "" : " / " + a.informativeText));
        return out;
    }
    std::string selectedTitle() { return toolkit::titleOfSelectedItem(panel_->favoritePopup()); }
};

TEST_F(FavoriteDialogsTest, TheFavoritesRowIsShownInOurPrintDialog) {
    EXPECT_FALSE(panel_->favoritePopup()->isHidden());
    EXPECT_FALSE(mainButton("_saveFavoriteButton")->isHidden());
    EXPECT_EQ(mainButton("_browseFavoriteButton")->text().toStdString(), "Favorites...");
}

TEST_F(FavoriteDialogsTest, SavingStoresTheSettingsSelectsTheFavoriteAndReplacesOneOfTheSameName) {
    ASSERT_TRUE(takes("ColorMode", "Gray"));
    press("_saveFavoriteButton", [](QWidget* w) {
        // The default favorite proposes empty fields.
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_favoriteName")->text().toStdString(), "");
        type(w, "_favoriteName", "Proof");
        type(w, "_comment", "grey proofs");
        click(w, "_okButton");
    });
    const std::string path = folder() + "/Proof.pfj";
    ppde::FavoriteFile saved(path);
    ASSERT_TRUE(saved.options());
    EXPECT_EQ(saved.comment(), "grey proofs");
    EXPECT_EQ(selectedTitle(), "Proof");
    EXPECT_TRUE(panel_->deleteFavoriteButton()->isEnabled());

    ASSERT_TRUE(takes("ColorMode", "Color"));
    EXPECT_EQ(selectedTitle(), "(Changed) Proof");
    // Saving again under the proposed name replaces the file and clears the mark.
    press("_saveFavoriteButton", [](QWidget* w) {
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_favoriteName")->text().toStdString(), "Proof");
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_comment")->text().toStdString(), "grey proofs");
        click(w, "_okButton");
    });
    EXPECT_EQ(selectedTitle(), "Proof");
    EXPECT_EQ(ppde::AppPreference::sharedInstance().arrayForFavoritePath().size(), 1u);
    EXPECT_EQ(ppde::FavoriteFile(path).comment(), "grey proofs");
}

// The pop-up's items show their icons once the pane shows, the current one in
// the closed pop-up included; items added while it shows (a saved favorite,
// the changed entry) come with theirs, and a rebuild keeps each item's kind.
TEST_F(FavoriteDialogsTest, EveryFavoriteItemShowsItsIconOnceThePaneShows) {
    const std::string proof = favorite("Proof", {{"ColorMode", "Gray"}});
    QComboBox* popup = panel_->favoritePopup();
    auto image = [&](const std::string& title) {
        const int i = popup->findText(QString::fromStdString(title));
        return i < 0 ? QImage() : popup->itemIcon(i).pixmap(16, 16).toImage();
    };
    auto allHaveIcons = [&] {
        for (int i = 0; i < popup->count(); ++i)
            if (!toolkit::isSeparatorItem(popup, i) && !toolkit::itemHasImage(popup, i)) return false;
        return true;
    };
    const QImage file = QFileIconProvider().icon(QFileInfo(QString::fromStdString(proof))).pixmap(16, 16).toImage();
    const QImage standard = QFileIconProvider().icon(QFileIconProvider::File).pixmap(16, 16).toImage();
    const QImage changed = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16).toImage();
    ASSERT_NE(file, changed);

    QWidget* window = panel_->panelView()->window();
    window->show();
    EXPECT_TRUE(allHaveIcons());
    EXPECT_EQ(image("Standard Settings"), standard);
    EXPECT_EQ(image("Proof"), file);

    favorite("Second", {{"ColorMode", "Color"}});
    EXPECT_TRUE(allHaveIcons());
    EXPECT_EQ(image("Second"), file);

    ASSERT_TRUE(toolkit::userSelectItem(popup, popup->findText("Proof")));
    ASSERT_TRUE(takes("ColorMode", "Color"));
    ASSERT_EQ(selectedTitle(), "(Changed) Proof");
    EXPECT_EQ(image("(Changed) Proof"), changed);
    EXPECT_EQ(image("Proof"), file);

    // Rebuilt while hidden, the items get their icons when the pane shows again.
    window->hide();
    favorite("Third", {{"ColorMode", "Gray"}});
    window->show();
    EXPECT_TRUE(allHaveIcons());
    EXPECT_EQ(image("Third"), file);
    window->hide();
}

// The paper types the server lists for the bypass tray follow the
// description's own in the bypass window. One chosen there comes back whole
// when the favorite saved with it is chosen again.
TEST_F(FavoriteDialogsTest, AServerPaperTypeOfTheBypassTraySurvivesAFavorite) {
    const std::string key =
        "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
        "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";
    ppde::PPSPUI* paperType = panel_->bypassPaperTraySelection()->getListPPSPUI().find(key);
    ASSERT_TRUE(paperType && paperType->popupButtonArray());
    const size_t own = paperType->description().choices().size();
    const auto items = *paperType->popupButtonArray();
    ASSERT_GT(items.size(), own);
    auto held = [&] { return panel_->panePlugInMgr().getStringValueFromKey(key).value_or("<none>"); };
    QComboBox* popup = panel_->favoritePopup();
    auto choose = [&](const std::string& title) {
        ASSERT_TRUE(toolkit::userSelectItem(popup, popup->findText(QString::fromStdString(title)))) << title;
    };
    auto pick = [&](const std::string& paper) {
        press("_bypassPaperTraySelectionButton", [&](QWidget* w) {
            auto set = ppde::toolkit::UserInput::set(paperType, paper);
            EXPECT_TRUE(set) << (set ? "" : set.error());
            click(w, "_close");
        });
        ASSERT_EQ(held(), paper);
    };
    const std::string plain = paperType->description().defaultValue().value_or("");
    for (size_t i = own; i < items.size(); ++i) {
        const std::string& paper = items[i].keyword;
        const std::string name = "Server paper " + std::to_string(i - own + 1);
        SCOPED_TRACE(paper);
        pick(paper);
        press("_saveFavoriteButton", [&](QWidget* w) {
            type(w, "_favoriteName", name);
            click(w, "_okButton");
        });
        pick(plain);
        EXPECT_EQ(selectedTitle(), "(Changed) " + name);
        choose(name);
        EXPECT_EQ(held(), paper);
        EXPECT_EQ(selectedTitle(), name);
    }
}

// "Standard Settings" in the favorites popup and "Revert to Default Settings"
// give every option its default, those of the tray windows included: the
// windows register their controls only when the main pane is built, after
// the panel took its defaults.
TEST_F(FavoriteDialogsTest, StandardSettingsAndRevertResetWhatTheTrayWindowsChanged) {
    const std::string bypassPaper =
        "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
        "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";
    struct Change {
        const char* button;
        ppde::PdeAutomaticPaperTraySelection* window;
        std::string key;
    };
    const std::vector<Change> changes{
        {"_bypassPaperTraySelectionButton", panel_->bypassPaperTraySelection(), bypassPaper},
        {"_bypassPaperTraySelectionButton", panel_->bypassPaperTraySelection(), "PaperColorBypass"},
        {"_automaticPaperTraySelectionButton", panel_->automaticPaperTraySelection(), "PaperType_MediaTypeTabbed"},
    };
    auto held = [&](const std::string& key) { return panel_->panePlugInMgr().getStringValueFromKey(key).value_or("<none>"); };
    std::map<std::string, std::string> defaults;
    for (const Change& c : changes) defaults[c.key] = held(c.key);

    // Each option to a choice other than the one it started with, in its window.
    auto changeAll = [&] {
        for (const Change& c : changes) {
            ppde::PPSPUI* control = c.window->getListPPSPUI().find(c.key);
            ASSERT_NE(control, nullptr) << c.key;
            std::string other;
            for (const auto& choice : control->description().choices())
                if (choice.choice != defaults[c.key] && other.empty()) other = choice.choice;
            ASSERT_FALSE(other.empty()) << c.key;
            press(c.button, [&](QWidget* w) {
                auto set = toolkit::UserInput::set(control, other);
                EXPECT_TRUE(set) << c.key << ": " << (set ? "" : set.error());
                click(w, "_close");
            });
            ASSERT_EQ(held(c.key), other) << c.key;
        }
    };
    QComboBox* popup = panel_->favoritePopup();
    struct Reset {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Reset> resets{
        {"Standard Settings", [&] {
             // A favorite chosen first, so that choosing the standard entry is a change of entry.
             favorite("Other", {{"ColorMode", "Gray"}});
             ASSERT_TRUE(toolkit::userSelectItem(popup, popup->findText("Other")));
             changeAll();
             ASSERT_TRUE(toolkit::userSelectItem(popup, popup->findText("Standard Settings")));
         }},
        {"Revert to Default Settings", [&] {
             changeAll();
             ASSERT_TRUE(toolkit::userClick(mainButton("_revertToDefaultSettingsButton")));
         }},
    };
    for (const Reset& reset : resets) {
        SCOPED_TRACE(reset.what);
        reset.act();
        for (const Change& c : changes) EXPECT_EQ(held(c.key), defaults[c.key]) << c.key;
        // What the panel would save holds the defaults as well.
        ASSERT_TRUE(panel_->saveValuesAndReturnError());
        for (const Change& c : changes) EXPECT_EQ(panel_->printOption()->stringFor(c.key), defaults[c.key]) << c.key;
    }
}

TEST_F(FavoriteDialogsTest, TheSaveDialogRefusesBadNamesAndCommentsAndStaysOpen) {
    const std::string at27(27, 'n');
    struct Case {
        std::string name, comment, message;  // message empty: typing was cut, the dialog saves
    } cases[] = {
        {"Standard Settings", "", "This name cannot be used for a favorite."},
        {"a/b", "", "The favorite name is not valid."},
        {"   ", "", "The favorite name is not valid."},
        {".hidden", "", "The favorite name is not valid."},
        {at27 + "x", "", ""},                 // the 28th byte cannot be typed
        {"ノ", std::string(300, 'c'), ""},  // nor the 256th byte of a comment
    };
    for (const Case& c : cases) {
        presenter_->clear();
        bool stayedOpen = false;
        press("_saveFavoriteButton", [&](QWidget* w) {
            type(w, "_favoriteName", c.name);
            type(w, "_comment", c.comment);
            click(w, "_okButton");
            stayedOpen = presenter_->isRunningModal() && !presenter_->alerts().empty();
            if (stayedOpen) click(w, "_cancelButton");
        });
        if (c.message.empty()) {
            EXPECT_TRUE(presenter_->alerts().empty()) << c.name;
            auto* field = toolkit::outlet<QLineEdit>(ppde::SaveFavoriteWindowController::sharedInstance().window(), "_favoriteName");
            EXPECT_LE(ppde::FavoriteItem::byteLength(field->text().toStdString()), 27u) << c.name;
            continue;
        }
        ASSERT_EQ(alertTexts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
    }
    // Only the two names the formatters cut were saved.
    EXPECT_EQ(ppde::AppPreference::sharedInstance().arrayForFavoritePath().size(), 2u);
}

TEST_F(FavoriteDialogsTest, AFailedSaveIsReportedAndTheTypedNameIsProposedAgain) {
    // A folder in the favorite's place: no file can be written there, whoever runs the test.
    const std::string f = folder();
    fs::create_directory(f + "/Nowhere.pfj");
    press("_saveFavoriteButton", [](QWidget* w) {
        type(w, "_favoriteName", "Nowhere");
        type(w, "_comment", "kept");
        click(w, "_okButton");
    });
    fs::remove(f + "/Nowhere.pfj");
    ASSERT_EQ(presenter_->alerts().size(), 1u);
    EXPECT_EQ(presenter_->alerts()[0].messageText, "The favorite “Nowhere” could not be saved.");
    EXPECT_NE(presenter_->alerts()[0].informativeText.find("Nowhere.pfj"), std::string::npos);
    EXPECT_EQ(selectedTitle(), "Standard Settings");

    press("_saveFavoriteButton", [](QWidget* w) {
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_favoriteName")->text().toStdString(), "Nowhere");
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_comment")->text().toStdString(), "kept");
        click(w, "_okButton");
    });
    EXPECT_TRUE(fs::exists(f + "/Nowhere.pfj"));
    EXPECT_EQ(selectedTitle(), "Nowhere");
}

// A comment in another script is kept; one that no favorite file can store
// is reported, nothing is written and the typed input is proposed again.
TEST_F(FavoriteDialogsTest, CommentsInOtherScriptsAreKeptOrTheSaveIsRefused) {
    press("_saveFavoriteButton", [](QWidget* w) {
        type(w, "_favoriteName", "Emoji");
        type(w, "_comment", "proof 🙂");
        click(w, "_okButton");
    });
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"The favorite “Emoji” could not be saved. / The comment holds "
                                                     "characters that cannot be stored in a favorite together with the settings."});
    EXPECT_FALSE(fs::exists(folder() + "/Emoji.pfj"));
    EXPECT_EQ(selectedTitle(), "Standard Settings");

    press("_saveFavoriteButton", [](QWidget* w) {
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_comment")->text().toStdString(), "proof 🙂");
        type(w, "_comment", "校正刷り Müller");
        click(w, "_okButton");
    });
    EXPECT_EQ(ppde::FavoriteFile(folder() + "/Emoji.pfj").comment(), "校正刷り Müller");
    EXPECT_EQ(selectedTitle(), "Emoji");
}

TEST_F(FavoriteDialogsTest, TheJobNameDialogChecksTypedNamesAndReachesTheJob) {
    auto jobName = toolkit::outlet<QLabel>(panel_->panelView(), "_jobName");
    press("_jobNameButton", [&](QWidget* w) {
        auto* field = toolkit::outlet<QLineEdit>(w, "_JobNameEdit");
        EXPECT_FALSE(field->isEnabled());  // "Auto" is selected
        click(w, "_SpecificJobNameInput");
        EXPECT_TRUE(field->isEnabled());
        EXPECT_TRUE(toolkit::outlet<QWidget>(w, "_JobNameCaption")->isEnabled());
        click(w, "_okButton");  // empty: refused
        EXPECT_EQ(presenter_->alerts().size(), 1u);
        EXPECT_EQ(presenter_->alerts().back().informativeText, "Enter a job name of 1 to 255 characters.");
        type(w, "_JobNameEdit", "Run, 5");
        click(w, "_okButton");
    });
    EXPECT_EQ(jobName->text().toStdString(), "Run, 5");
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    EXPECT_EQ(entry(custom("KQSpecificJobName")), "Input");
    EXPECT_NE(entry(custom("JobName")), "<none>");

    // Cancel leaves the name; "Auto" ends the dialog whatever the field holds.
    press("_jobNameButton", [&](QWidget* w) {
        type(w, "_JobNameEdit", "Other");
        click(w, "_cancelButton");
    });
    EXPECT_EQ(jobName->text().toStdString(), "Run, 5");
    press("_jobNameButton", [&](QWidget* w) {
        EXPECT_EQ(toolkit::outlet<QLineEdit>(w, "_JobNameEdit")->text().toStdString(), "Run, 5");
        click(w, "_SpecificJobNameAuto");
        click(w, "_okButton");
    });
    EXPECT_EQ(jobName->text().toStdString(), "Automatic");

    // A name longer than the display ends in an ellipsis; its tool tip shows it whole.
    const std::string longName = "Spring catalogue, second proof for the client";
    press("_jobNameButton", [&](QWidget* w) {
        click(w, "_SpecificJobNameInput");
        type(w, "_JobNameEdit", longName);
        click(w, "_okButton");
    });
    EXPECT_EQ(jobName->toolTip().toStdString(), longName);
    EXPECT_TRUE(jobName->text().endsWith(QChar(0x2026))) << jobName->text().toStdString();
    EXPECT_LE(jobName->fontMetrics().horizontalAdvance(jobName->text()), jobName->width());
}

}  // namespace

namespace {

// The favorites dialog, with a home and a desktop trash inside the test's folder.
class FavoritesDialogTest : public FavoriteDialogsTest {
protected:
    ppdetest::ScopedEnv home_{"HOME", config_.path()};
    ppdetest::ScopedEnv data_{"XDG_DATA_HOME", config_.path() + "/data"};

    static QTableWidget* list(QWidget* w) { return toolkit::outlet<QTableWidget>(w, "_favoriteListView"); }
    static std::vector<std::string> names(QWidget* w) {
        std::vector<std::string> out;
        for (int r = 0; r < list(w)->rowCount(); ++r) out.push_back(list(w)->item(r, 0)->text().toStdString());
        return out;
    }
    // What a click on the row does.
    static void selectRow(QWidget* w, int row) { list(w)->setCurrentCell(row, 0); }
    static int rowNamed(QWidget* w, const std::string& name) {
        auto n = names(w);
        auto it = std::find(n.begin(), n.end(), name);
        return it == n.end() ? -1 : int(it - n.begin());
    }
    std::vector<std::string> trashed() {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(config_.path() + "/data/Trash/files", ec)) out.push_back(e.path().filename());
        return out;
    }
};

TEST_F(FavoritesDialogTest, RenamingCommentingAndDeletingHappenOnlyOnOk) {
    const std::string proof = favorite("Proof", {{"ColorMode", "Gray"}}, "old");
    const std::string draft = favorite("Draft", {{"ColorMode", "Color"}});
    // Deleting and then cancelling leaves every file in place.
    press("_browseFavoriteButton", [&](QWidget* w) {
        EXPECT_EQ(names(w)[0], "<Current Settings>");
        EXPECT_EQ(names(w)[1], "Standard Settings");
        selectRow(w, rowNamed(w, "Draft"));
        presenter_->answerButton("OK");
        click(w, "_deleteButton");
        EXPECT_EQ(rowNamed(w, "Draft"), -1);
        click(w, "_cancelButton");
    });
    EXPECT_TRUE(fs::exists(draft));

    press("_browseFavoriteButton", [&](QWidget* w) {
        // The built-in rows cannot be edited, deleted or exported.
        EXPECT_FALSE(toolkit::outlet<QLineEdit>(w, "_nameEditField")->isEnabled());
        EXPECT_FALSE(toolkit::outlet<QAbstractButton>(w, "_exportButton")->isEnabled());
        selectRow(w, rowNamed(w, "Proof"));
        EXPECT_TRUE(toolkit::outlet<QAbstractButton>(w, "_deleteButton")->isEnabled());
        // Another favorite's name is refused and the row stays selected; its own name is fine.
        type(w, "_nameEditField", "Draft");
        presenter_->clear();
        selectRow(w, 1);
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"A favorite named “Draft” already exists."});
        EXPECT_EQ(list(w)->currentRow(), rowNamed(w, "Proof"));
        type(w, "_nameEditField", "Proof B");
        type(w, "_commentEditField", "new");
        selectRow(w, rowNamed(w, "Draft"));
        presenter_->answerButton("OK");
        click(w, "_deleteButton");
        click(w, "_okButton");
    });
    EXPECT_FALSE(fs::exists(proof));
    ppde::FavoriteFile renamed(folder() + "/Proof B.pfj");
    EXPECT_EQ(renamed.comment(), "new");
    EXPECT_EQ(renamed.options(), ppde::FavoriteFile(folder() + "/Proof B.pfj").options());
    EXPECT_TRUE(renamed.options());
    EXPECT_FALSE(fs::exists(draft));
    EXPECT_EQ(trashed(), std::vector<std::string>{"Draft.pfj"});
    std::vector<std::string> titles;
    for (int i = 0; i < toolkit::numberOfItems(panel_->favoritePopup()); ++i) titles.push_back(toolkit::itemTitle(panel_->favoritePopup(), i));
    EXPECT_EQ(titles, (std::vector<std::string>{"Standard Settings", "", "Proof B"}));
}

TEST_F(FavoritesDialogTest, ImportsExportsAndReportsWhatCouldNotBeDone) {
    favorite("Proof", {{"ColorMode", "Gray"}}, "kept");
    const std::string outside = config_.write("elsewhere/Proof.pfj", "2\n13\n0\nComment=x\nCL_COLORMODE=1\t\t");
    const std::string foreign = config_.write("elsewhere/Foreign.pfj", "2\n12\n0\nComment=\nA=1\t\t");
    const std::string vanishing = favorite("Gone", {{"ColorMode", "Color"}});
    const std::string exported = config_.path() + "/elsewhere/Out.pfj";
    press("_browseFavoriteButton", [&](QWidget* w) {
        presenter_->answerOpenPanel(std::vector<std::string>{foreign});
        click(w, "_importButton");
        presenter_->answerOpenPanel(std::vector<std::string>{outside});
        click(w, "_importButton");
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{"The favorite file could not be loaded.",
                                                          "A favorite named “Proof” already exists."}));
        // Export writes the row's options with its current comment.
        selectRow(w, rowNamed(w, "Proof"));
        type(w, "_commentEditField", "exported");
        presenter_->answerSavePanel(exported);
        click(w, "_exportButton");
        // A file that vanishes while the dialog is open cannot be renamed; the other rows still change.
        selectRow(w, rowNamed(w, "Gone"));
        type(w, "_nameEditField", "Renamed");
        fs::remove(vanishing);
        selectRow(w, rowNamed(w, "Proof"));
        click(w, "_okButton");
    });
    EXPECT_EQ(ppde::FavoriteFile(exported).comment(), "exported");
    EXPECT_TRUE(ppde::FavoriteFile(exported).options());
    EXPECT_EQ(ppde::FavoriteFile(folder() + "/Proof.pfj").comment(), "exported");
    auto alerts = presenter_->alerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[2].messageText, "Some changes to the favorites could not be made.");
    EXPECT_EQ(alerts[2].informativeText, "Renamed: the file is gone");

    // Imported under another name, the favorite is written into the folder.
    press("_browseFavoriteButton", [&](QWidget* w) {
        presenter_->answerOpenPanel(std::vector<std::string>{exported});
        click(w, "_importButton");
        selectRow(w, rowNamed(w, "Out"));
        type(w, "_nameEditField", "Back");
        click(w, "_okButton");
    });
    EXPECT_EQ(ppde::FavoriteFile(folder() + "/Back.pfj").comment(), "exported");
    EXPECT_TRUE(fs::exists(exported));
}

// The texts of the settings tree's nodes that are expanded, or that carry the
// mark of an option differing from the defaults.
struct TreeState {
    std::vector<std::string> expanded, marked;
};
TreeState treeState(QWidget* w) {
    auto* tree = toolkit::outlet<QTreeView>(w, "_treeView");
    auto* model = tree->model();
    TreeState state;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            QModelIndex i = model->index(r, 0, parent);
            const std::string text = i.data().toString().toStdString();
            if (tree->isExpanded(i)) state.expanded.push_back(text);
            if (i.data(Qt::UserRole).toString() == "differs") state.marked.push_back(text.substr(0, text.find(':')));
            walk(i);
        }
    };
    walk({});
    return state;
}

TEST_F(FavoritesDialogTest, TheTreeExpandsExactlyTheWaysToChangedOptions) {
    favorite("Proof", {{"ColorMode", "Gray"}});
    press("_browseFavoriteButton", [&](QWidget* w) {
        auto expanded = [&] { return treeState(w).expanded; };
        selectRow(w, 1);
        EXPECT_TRUE(expanded().empty());
        selectRow(w, rowNamed(w, "Proof"));
        auto open = expanded();
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open, std::vector<std::string>{"Colour"});
        click(w, "_cancelButton");
    });
}

// "Print At" defaults to an hour from now; a favorite keeps the moment it held
// when saved. Left as it was, that is no change however long ago the favorite
// was saved; a moment the user moved past the default is one.
TEST_F(FavoritesDialogTest, APrintTimeSavedAsItsDefaultIsNoChange) {
    const long long now = static_cast<long long>(time(nullptr));
    const struct {
        const char* name;
        long long printAt;
        std::vector<std::string> marked;
    } cases[] = {
        {"Saved just now", now + 3600, {"Colour Mode"}},
        {"Saved last week", now - 7 * 86400 + 3600, {"Colour Mode"}},
        {"Printed tonight", now + 6 * 3600, {"Colour Mode", "Print At"}},
    };
    for (const auto& c : cases)
        favorite(c.name, {{"ColorMode", "Gray"}, {"DelayedPrint", "False"}, {"DelayedPrintTime", std::to_string(c.printAt)}});
    press("_browseFavoriteButton", [&](QWidget* w) {
        for (const auto& c : cases) {
            selectRow(w, rowNamed(w, c.name));
            const TreeState state = treeState(w);
            std::vector<std::string> marked;
            for (const auto& m : state.marked)
                if (m == "Colour Mode" || m == "Print At") marked.push_back(m);
            EXPECT_EQ(marked, c.marked) << c.name;
            const bool jobOptionsOpen =
                std::find(state.expanded.begin(), state.expanded.end(), "Job Options") != state.expanded.end();
            EXPECT_EQ(jobOptionsOpen, c.marked.size() > 1) << c.name;
        }
        click(w, "_cancelButton");
    });
    // The current settings are what the panel holds now: a print time the user
    // brought forward is a change although it lies before the default's moment.
    ASSERT_TRUE(takes("DelayedPrint", "True"));
    ASSERT_TRUE(takes("DelayedPrintTime", std::to_string(now + 600)));
    ASSERT_TRUE(panel_->saveValuesAndReturnError());  // as the dialog does when the user moves on
    press("_browseFavoriteButton", [&](QWidget* w) {
        selectRow(w, 0);
        const auto marked = treeState(w).marked;
        EXPECT_NE(std::find(marked.begin(), marked.end(), "Print At"), marked.end());
        click(w, "_cancelButton");
    });
}

// The comment field counts bytes in the system's encoding, the file in its
// own. 128 Japanese characters pass the field on a Western system but take
// 256 bytes in the Japanese code page the file is then written in; on a
// Japanese system 100 "ü" count as 100 lossy bytes but take 300 in EUC-JP,
// the only file encoding there that holds them. Either is more than reading
// takes: OK refuses the comment in the user's language and the dialog stays
// open; the file keeps its comment.
TEST_F(FavoritesDialogTest, ACommentTheFileCannotHoldIsRefusedInTheUsersLanguage) {
    const std::string path = favorite("Proof", {{"ColorMode", "Gray"}}, "kept");
    auto times = [](const char* text, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += text;
        return s;
    };
    const struct {
        const char* language;
        std::string comment;
    } cases[] = {{"en", times("校", 128)}, {"de", times("校", 128)}, {"fr", times("校", 128)}, {"ja", times("ü", 100)}};
    std::string english;
    for (const auto& c : cases) {
        const char* language = c.language;
        const std::string& wide = c.comment;
        SCOPED_TRACE(language);
        foundation::Preferences::setPreferredLanguages({language});
        panel_ = makePanel(host_);
        show();
        const auto expected = foundation::localizedIfPresent(*bundle_, "Favorite comment too long");
        ASSERT_TRUE(expected);
        presenter_->clear();
        press("_browseFavoriteButton", [&](QWidget* w) {
            selectRow(w, rowNamed(w, "Proof"));
            auto typed = toolkit::UserInput::typeText(toolkit::outlet<QLineEdit>(w, "_commentEditField"), wide, "comment");
            EXPECT_TRUE(typed) << (typed ? "" : typed.error());
            click(w, "_okButton");
            EXPECT_EQ(alertTexts(), std::vector<std::string>{foundation::formatText(*expected, {int64_t(255)})});
            click(w, "_cancelButton");
        });
        if (std::string(language) == "en") english = *expected;
        else EXPECT_NE(*expected, english);
        EXPECT_EQ(ppde::FavoriteFile(path).comment(), "kept");
        EXPECT_TRUE(ppde::FavoriteFile(path).options());
    }
    foundation::Preferences::reset();
}

// What OK could not do is listed with reasons in the user's language.
TEST_F(FavoritesDialogTest, ChangesThatCouldNotBeMadeAreToldInTheUsersLanguage) {
    for (const char* language : {"en", "de", "fr", "ja"}) {
        SCOPED_TRACE(language);
        foundation::Preferences::setPreferredLanguages({language});
        panel_ = makePanel(host_);
        show();
        const std::string vanishing = favorite("Gone", {{"ColorMode", "Color"}});
        const std::string broken = config_.write(fs::path(folder()).lexically_relative(config_.path()).string() + "/Broken.pfj",
                                                 "2\n13\n0\nComment=\n");
        panel_->buildFavoritePopup();
        presenter_->clear();
        press("_browseFavoriteButton", [&](QWidget* w) {
            auto typeInto = [&](const char* field, const std::string& text) {
                auto typed = toolkit::UserInput::typeText(toolkit::outlet<QLineEdit>(w, field), text, field);
                EXPECT_TRUE(typed) << (typed ? "" : typed.error());
            };
            selectRow(w, rowNamed(w, "Gone"));
            typeInto("_nameEditField", "Renamed");
            fs::remove(vanishing);
            selectRow(w, rowNamed(w, "Broken"));
            typeInto("_commentEditField", "new");
            click(w, "_okButton");
        });
        auto table = [&](const char* key) {
            auto text = foundation::localizedIfPresent(*bundle_, key);
            EXPECT_TRUE(text) << key;
            return text.value_or(key);
        };
        auto line = [&](const std::string& name, const char* reason) {
            return foundation::formatText(table("Favorite change line"), {name, table(reason)});
        };
        auto alerts = presenter_->alerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back().messageText, table("Favorite changes failed"));
        std::vector<std::string> lines;
        std::istringstream listed(alerts.back().informativeText);
        for (std::string l; std::getline(listed, l);) lines.push_back(l);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, (std::vector<std::string>{line("Broken", "Favorite change not a favorite"),
                                                   line("Renamed", "Favorite change file gone")}));
        if (std::string(language) != "en") {
            EXPECT_EQ(alerts.back().informativeText.find("the file"), std::string::npos);
        }
        fs::remove(broken);
    }
    foundation::Preferences::reset();
}

// The current settings row shows the options as they are when the dialog
// opens, also those of panes whose changes the panel does not gather at once.
TEST_F(FavoritesDialogTest, TheCurrentSettingsRowShowsTheOptionsAsTheyAreNow) {
    auto markedNow = [&] {
        std::vector<std::string> marked;
        press("_browseFavoriteButton", [&](QWidget* w) {
            selectRow(w, 0);
            marked = treeState(w).marked;
            click(w, "_cancelButton");
        });
        return marked;
    };
    const std::vector<std::string> before = markedNow();
    const struct {
        const char* key;
        const char* value;
    } changes[] = {{"JobPriority", "High"}, {"SkipBlankPages", "True"}};
    for (const auto& c : changes) ASSERT_TRUE(takes(c.key, c.value));
    const std::vector<std::string> after = markedNow();
    EXPECT_EQ(after.size(), before.size() + std::size(changes));
    for (const std::string& m : before) EXPECT_NE(std::find(after.begin(), after.end(), m), after.end()) << m;
    // Cancelling the dialog changed nothing.
    for (const auto& c : changes) EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey(c.key), c.value);
}

}  // namespace

namespace {

// The sample's press has no single-stitch stapler, no triple punch, no
// second stacker top tray, and its server lists four special-toner files.
TEST_F(FavoritesDialogTest, AFavoriteAskingForWhatThePressLacksIsNamedUnderTheRowAndMarkedInTheDialog) {
    favorite("Old", {{"StapleMode", "TopCenter"},
                     {"Punch", "Left"},
                     {"PunchHoles", "Holes3"},
                     {"OutputTray", "Stackertoptray2"},
                     {"ColorMode", "Gray"},
                     {"SpTonerPatternNameFront", "Retired.tif"},
                     {"SpTonerPatternNameBack", "ClearGloss_Full.tif"}});
    favorite("Fine", {{"StapleMode", "TopLeftCorner"}, {"OutputTray", "Stackertray"}});
    QComboBox* popup = panel_->favoritePopup();
    auto choose = [&](const std::string& title) {
        ASSERT_TRUE(toolkit::userSelectItem(popup, popup->findText(QString::fromStdString(title)))) << title;
    };
    auto unavailable = [&] {
        std::vector<std::string> out;
        for (const auto& v : panel_->favoriteUnavailableOptions())
            out.push_back(v.dictionaryOr().stringFor("keyword") + "=" + v.dictionaryOr().stringFor("value"));
        return out;
    };
    QLabel* line = panel_->favoriteHealthLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isHidden());

    choose("Old");
    EXPECT_EQ(unavailable(), (std::vector<std::string>{"StapleMode=TopCenter", "Punch_PunchHoles=LeftHoles3",
                                                       "OutputTray=Stackertoptray2", "SpTonerPatternNameFront=Retired.tif"}));
    EXPECT_FALSE(line->isHidden());
    const std::string shown = line->toolTip().toStdString();
    EXPECT_EQ(shown.rfind("Not available now: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("(the press has no finisher for it)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Retired.tif (the server no longer has this special-toner file)"), std::string::npos) << shown;
    // Nothing else of choosing changes: the favorite is applied, no question is asked.
    EXPECT_TRUE(presenter_->alerts().empty());
    EXPECT_EQ(panel_->panePlugInMgr().getStringValueFromKey("ColorMode"), "Gray");

    choose("Fine");
    EXPECT_TRUE(unavailable().empty());
    EXPECT_TRUE(line->isHidden());
    choose("Old");
    choose("Standard Settings");
    EXPECT_TRUE(line->isHidden());

    press("_browseFavoriteButton", [&](QWidget* w) {
        const auto& dialog = ppde::FavoriteWindowController::sharedInstance();
        const int old = rowNamed(w, "Old"), fine = rowNamed(w, "Fine");
        EXPECT_EQ(dialog.unavailableOfRow(size_t(old)).size(), 4u);
        EXPECT_TRUE(dialog.unavailableOfRow(size_t(fine)).empty());
        EXPECT_NE(list(w)->item(old, 0)->toolTip().toStdString().find("SpTonerPatternNameFront = Retired.tif"), std::string::npos);
        EXPECT_TRUE(list(w)->item(fine, 0)->toolTip().isEmpty());
        click(w, "_cancelButton");
    });
}

}  // namespace

namespace {

// A print dialog with presets of its own saves settings there: the panel
// hides its favorites row, and with it the line under the row.
class PresetHost : public ppde::PrintDialogHost {
public:
    bool hasPresetsOfItsOwn() const override { return true; }
};

TEST_F(FavoriteDialogsTest, AHostWithPresetsOfItsOwnHidesTheRowAndItsLine) {
    const std::string path = favorite("Old", {{"StapleMode", "TopCenter"}});
    auto host = std::make_shared<PresetHost>();
    // Settings saved with that favorite chosen choose it again when the panel restores them.
    host->printSettings()->setValue(custom("FavoriteName"), foundation::Value(ppde::TicketValueEscaping::escape(path)));
    ASSERT_TRUE(host->selectPrinter(ppde::Printer::ppdFile(ppdPath(), "socket://v1.press+01:9100")));
    // The new host gets host controls of its own; the fixture's act on the old host's settings.
    panel_.reset();
    window_ = std::make_unique<ppdetest::HostWindow>(host->printSettings());
    host->setHostWindow(window_.get());
    host_ = host;
    panel_ = makePanel(host);
    ASSERT_TRUE(panel_);
    show();
    EXPECT_TRUE(panel_->favoritePopup()->isHidden());
    EXPECT_TRUE(mainButton("_saveFavoriteButton")->isHidden());
    EXPECT_FALSE(mainButton("_browseFavoriteButton")->isHidden());
    EXPECT_EQ(selectedTitle(), "Old");
    EXPECT_FALSE(panel_->favoriteUnavailableOptions().empty());
    EXPECT_TRUE(panel_->favoriteHealthLine()->isHidden());
    // Nor does it come back when the favorites dialog ends.
    press("_browseFavoriteButton", [](QWidget* w) { click(w, "_okButton"); });
    EXPECT_TRUE(panel_->favoriteHealthLine()->isHidden());
}

}  // namespace
