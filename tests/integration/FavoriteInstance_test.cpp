// "Save as Printer Instance" in the favorites dialog, with the panel on a
// queue of a private scheduler: the instance carries the favorite's job,
// `lp -d QUEUE/NAME` prints with it, and the job being set up stays as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <regex>

#include "PrivateCupsd.h"
#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "host/PrinterInstance.h"
#include "options/PrintOptionConverter.h"
#include "panel/PanelFixture.h"
#include "toolkit/Button.h"
#include "toolkit/UiLoader.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace toolkit = ppde::toolkit;
using foundation::Dictionary;

// Runs a shell command and returns what it printed. The exit status is dropped, so a caller that
// needs it lets the shell print it. The redirection is added at the end and therefore belongs to
// the last command of a list. If no process can be started, the result is empty.
std::string runCommand(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// One private scheduler with the queue "press" serves the whole suite, while each test gets its
// own host and panel on that queue. Instances are kept in the client's folder, which the tests
// share as well, so a test may find instances that an earlier one saved.
class FavoriteInstanceTest : public ppdetest::PanelFixture {
protected:
    static void SetUpTestSuite() {
        // libcups reads CUPS_SERVERROOT once, at its first call: the client's
        // files (a root user's lpoptions) must be the test's before the scheduler starts.
        client_ = new ppdetest::TempDir;
        home_ = new ppdetest::ScopedEnv("HOME", client_->path());
        serverRoot_ = new ppdetest::ScopedEnv("CUPS_SERVERROOT", client_->path());
        cupsd_ = new ppdetest::PrivateCupsd;
        // The queue is added only when the scheduler runs. An error is kept for SetUp to report,
        // since it concerns every test.
        if (cupsd_->running()) queueError_ = cupsd_->addQueue("press", PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd");
    }
    // Taken down in the reverse order of setting up: the scheduler goes while its environment
    // still stands, and the folder goes last because the two variables point to it.
    static void TearDownTestSuite() {
        delete cupsd_;
        delete serverRoot_;
        delete home_;
        delete client_;
    }
    void SetUp() override {
        // A machine without a usable scheduler skips the tests, but a queue that could not be
        // added is a failure. Both checks come before the panel is built, which needs the queue.
        if (!cupsd_->running()) GTEST_SKIP() << "no private cupsd: " << cupsd_->failure();
        ASSERT_FALSE(queueError_) << *queueError_;
        PanelFixture::SetUp();
        // The printer is selected before makePanel, so that the panel opens on the queue and not
        // on a host without one.
        auto selected = host_->selectPrinter(ppde::Printer::cupsDestination("press"));
        ASSERT_TRUE(selected) << selected.error();
        panel_ = makePanel(host_);
        ASSERT_TRUE(panel_);
        show();
    }

    // Writes a favorite file from canonical options and returns its path. The options are
    // converted first to the format a favorite file holds, and the pop-up is built again
    // afterwards so that the panel lists the new file.
    std::string favorite(const std::string& name, const Dictionary& canonical) {
        ppde::FavoriteFile file;
        file.setOptions(ppde::PrintOptionConverter::sharedInstance().toInputMgrFormat(canonical));
        std::string path = ppde::AppPreference::sharedInstance().favoriteFolderPathArray(true).at(0) + "/" + name + ".pfj";
        EXPECT_TRUE(file.writeToFile(path));
        panel_->buildFavoritePopup();
        return path;
    }
    // Opens the favorites dialog, selects the row of that name and acts in the dialog.
    void inDialog(const std::string& row, const std::function<void(QWidget*)>& act) {
        // The handler is set before the click that opens the dialog, because it has to act while
        // the dialog is open. It selects the row, runs the test's action and leaves through
        // Cancel, so whatever was saved does not depend on confirming the dialog. A name that
        // matches no row leaves the selection as it was.
        presenter_->onModal([&](QWidget* w) {
            auto* list = toolkit::outlet<QTableWidget>(w, "_favoriteListView");
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 0)->text().toStdString() == row) list->setCurrentCell(r, 0);
            act(w);
            toolkit::userClick(toolkit::outlet<QAbstractButton>(w, "_cancelButton"));
        });
        ASSERT_TRUE(toolkit::userClick(toolkit::outlet<QAbstractButton>(panel_->panelView(), "_browseFavoriteButton")));
    }
    static QAbstractButton* instanceButton(QWidget* w) { return toolkit::outlet<QAbstractButton>(w, "_saveInstanceButton"); }
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> out;
        for (const auto& a : presenter_->alerts()) out.push_back(a.messageText);
        return out;
    }
    // Answers with a marker in angle brackets when the instance cannot be read or lacks the
    // option, so a failed comparison shows the cause at once.
    std::string instanceOption(const std::string& instance, const std::string& option) const {
        auto options = ppde::PrinterInstance::options("press", instance);
        if (!options) return "<" + options.error() + ">";
        for (const auto& [name, value] : *options)
            if (name == option) return value;
        return "<none>";
    }

    static ppdetest::TempDir* client_;
    static ppdetest::ScopedEnv* home_;
    static ppdetest::ScopedEnv* serverRoot_;
    static ppdetest::PrivateCupsd* cupsd_;
    // Empty as long as adding the queue has not failed.
    static std::optional<std::string> queueError_;
};

ppdetest::TempDir* FavoriteInstanceTest::client_ = nullptr;
ppdetest::ScopedEnv* FavoriteInstanceTest::home_ = nullptr;
ppdetest::ScopedEnv* FavoriteInstanceTest::serverRoot_ = nullptr;
ppdetest::PrivateCupsd* FavoriteInstanceTest::cupsd_ = nullptr;
std::optional<std::string> FavoriteInstanceTest::queueError_;

// Quotes, a comma, "'" and "%": what the entries escape and lpoptions quotes.
const std::string kMemo = "He said \"hi\", it's 100% done";
const std::string kPrefix = "jp.co.halvern.print.PrintSettingsTicket.";

// The favorite says Gray while the panel is set to Color, so a mix-up between the favorite's job
// and the job being set up shows in either direction.
TEST_F(FavoriteInstanceTest, TheSelectedFavoriteBecomesAnInstanceThatLpPrintsWith) {
    const std::string path = favorite("Proof", {{"ColorMode", "Gray"}, {"MemoComment", "True"}, {"MemoCommentContent", kMemo}});
    ASSERT_TRUE(takes("ColorMode", "Color"));
    // The panel's values are saved before the snapshots are taken, so that a later difference can
    // only come from saving the instance.
    ASSERT_TRUE(panel_->saveValuesAndReturnError());
    const Dictionary markedBefore = host_->markedChoices();
    const auto entriesBefore = host_->printSettings()->entries();

    inDialog("Proof", [&](QWidget* w) {
        ASSERT_TRUE(instanceButton(w)->isEnabled());
        ASSERT_TRUE(toolkit::userClick(instanceButton(w)));
    });
    EXPECT_EQ(alertTexts(), std::vector<std::string>{});
    EXPECT_EQ(instanceOption("Proof", "ColorMode"), "Gray");
    // The comma, the apostrophe and the percent sign are stored as %x2C, %x27 and %x25, their
    // character codes in hexadecimal. Double quotes and blanks stay as they are.
    EXPECT_EQ(instanceOption("Proof", kPrefix + "MemoCommentContent"), "He said \"hi\"%x2C it%x27s 100%x25 done");
    EXPECT_EQ(instanceOption("Proof", kPrefix + "FavoriteName"), path);
    // An empty job name is left out: lpoptions would hand it back as "true".
    EXPECT_EQ(instanceOption("Proof", kPrefix + "JobName"), "<none>");
    // The job being set up is the user's own still.
    EXPECT_EQ(host_->markedChoices(), markedBefore);
    EXPECT_EQ(host_->printSettings()->entries(), entriesBefore);
    EXPECT_EQ(host_->markedChoices().stringFor("ColorMode"), "Color");

    // Another application prints with the instance.
    const std::string doc = config_.write("page.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\nshowpage\n%%EOF\n");
    // The name after the slash selects the instance. lp prints a request id made of the queue and
    // a number, from which the job is found below.
    const std::string sent = runCommand("lp -d press/Proof '" + doc + "'");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(sent, m, std::regex("press-([0-9]+)"))) << sent;
    auto options = cupsd_->capturedOptions(std::stoi(m[1]));
    ASSERT_TRUE(options) << cupsd_->errorLog();
    // The backend's line puts a backslash before blanks and double quotes on top of the entry's
    // own escapes, so the text looked for holds both kinds.
    for (const char* expected : {"ColorMode=Gray", "MemoCommentContent=He\\ said\\ \\\"hi\\\"%x2C\\ it%x27s\\ 100%x25\\ done"})
        EXPECT_NE(options->find(expected), std::string::npos) << expected << " not in\n" << *options;
}

TEST_F(FavoriteInstanceTest, AnExistingInstanceIsReplacedOnlyAfterTheQuestionAndBadNamesAreRefused) {
    favorite("Proof", {{"ColorMode", "Gray"}});
    favorite("Two words", {{"ColorMode", "Gray"}});
    // Both instances start as Color and the favorite is Gray, so the colour tells whether "Proof"
    // was replaced. "kept" is there to show that the others are left alone.
    ASSERT_TRUE(ppde::PrinterInstance::save("press", "Proof", {{"ColorMode", "Color"}}));
    ASSERT_TRUE(ppde::PrinterInstance::save("press", "kept", {{"ColorMode", "Color"}}));
    struct Case {
        const char* answer;
        // Cancel has to come first: after Replace the old value would be gone and Cancel could no
        // longer be seen to keep it.
        const char* colorAfter;
    } cases[] = {{"Cancel", "Color"}, {"Replace", "Gray"}};
    for (const auto& c : cases) {
        // Drops the alerts of the round before, so that the check below finds this round's
        // question alone.
        presenter_->clear();
        presenter_->answerButton(c.answer);
        inDialog("Proof", [&](QWidget* w) { toolkit::userClick(instanceButton(w)); });
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"The printer instance “press/Proof” exists already. Replace it?"});
        EXPECT_EQ(instanceOption("Proof", "ColorMode"), c.colorAfter) << c.answer;
    }

    presenter_->clear();
    inDialog("Two words", [&](QWidget* w) { toolkit::userClick(instanceButton(w)); });
    ASSERT_EQ(presenter_->alerts().size(), 1u);
    EXPECT_NE(presenter_->alerts()[0].messageText.find("“Two words” cannot name a printer instance"), std::string::npos)
        << presenter_->alerts()[0].messageText;
    auto made = ppde::PrinterInstance::exists("press", "Two words");
    // The lookup has to succeed and answer no; a failed lookup would not prove that nothing was
    // saved.
    EXPECT_TRUE(made && !*made);
    EXPECT_EQ(instanceOption("kept", "ColorMode"), "Color");
}

TEST_F(FavoriteInstanceTest, OnlyAFavoriteOfAQueueCanBecomeAnInstance) {
    favorite("Proof", {{"ColorMode", "Gray"}});
    // This row stands for no saved favorite of the user, so there is nothing to make an instance
    // from.
    inDialog("Standard Settings", [&](QWidget* w) { EXPECT_FALSE(instanceButton(w)->isEnabled()); });
    // A printer given by its PPD file has no queue to keep an instance for.
    ASSERT_TRUE(host_->selectPrinter(ppde::Printer::ppdFile(ppdPath())));
    // The panel is made again because the old one was opened on the queue.
    panel_ = makePanel(host_);
    show();
    inDialog("Proof", [&](QWidget* w) { EXPECT_FALSE(instanceButton(w)->isEnabled()); });
}

// Headless, the favorites script presses the same button.
TEST_F(FavoriteInstanceTest, TheFavoritesScriptOfPpdePrintKeepsAFavoriteAsAnInstance) {
    favorite("Scripted", {{"ColorMode", "Gray"}});
    // One command a line: the first selects the favorite, the second presses the instance button.
    const std::string script = config_.write("instance.txt", "select Scripted\ninstance\n");
    // runCommand returns only text, so the shell prints the status for the check below.
    const std::string out = runCommand("QT_QPA_PLATFORM=offscreen " PPDE_BINARY_DIR "/bin/ppde-print --bundle " PPDE_BUNDLE_DIR
                                       " -P press --headless --favorites '" + script + "'; echo status $?");
    EXPECT_NE(out.find("status 0"), std::string::npos) << out;
    EXPECT_EQ(instanceOption("Scripted", "ColorMode"), "Gray");
}

}  // namespace
