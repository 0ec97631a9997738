// ppde rules: a scripted rule session. Every control of a UI description is
// built into one store, as the pane plug-in manager builds a pane holding
// them all; then a script changes options as a user would, applies
// dictionaries and answers the alerts the rules raise.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <utility>

#include "Command.h"
#include "foundation/Bundle.h"
#include "foundation/Json.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"
#include "foundation/SecretText.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/AlertAnswerQueue.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptReader.h"
#include "toolkit/UserInput.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace fs = std::filesystem;
using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

// Exit status of a run that stops at an alert with no queued answer. runScript returns 0 at the
// end of a script, so a caller can tell the two endings apart.
constexpr int kUnansweredAlert = 3;

// Flushes after each result, because runAlert can end the process with _Exit, which would lose
// anything still held in the stream.
void printLine(const Value& v) {
    std::cout << foundation::toJsonText(v) << "\n" << std::flush;
}

// The session's bundle: a temporary bundle whose "UI" plist is the
// description (option views build their children from their bundle's
// description) and whose .lproj folders hold the "UI" tables of --strings
// (a bundle or one .lproj folder). It is removed when the run ends.
class SessionBundle {
public:
    // Lays the bundle out on disk first and constructs the Bundle over it last. A failure part way
    // leaves the folder in place, so the caller must call remove() on an error as well as at the
    // end of the run.
    static foundation::Result<std::shared_ptr<foundation::Bundle>> make(const std::string& uiPath,
                                                                         const std::string& strings) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "ppde-rules-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
        // afterwards. ec is tested first: without a temporary folder the pattern would be a
        // relative path and the folder would land in the working directory.
        if (ec || !mkdtemp(pattern.data())) return foundation::Error{"cannot make a temporary folder"};
        // Recorded before anything is put into the folder, so that remove() finds it even when a
        // later step fails.
        folder() = pattern;
        const fs::path resources = fs::path(folder()) / "Rules.bundle/Contents/Resources";
        fs::create_directories(resources, ec);
        fs::copy_file(uiPath, resources / "UI.plist", ec);
        // ec holds the result of the copy alone, but had the folders above not been made, the copy
        // into them would fail too, so one test covers both steps.
        if (ec) return foundation::Error{uiPath + ": " + ec.message()};
        // Stays "en" when no strings are given or when the strings bundle names no development
        // region.
        std::string region = "en";
        auto tables = lprojFolders(strings, region);
        if (!tables) return foundation::Error{tables.error()};
        // Each table keeps its language folder's name: fr.lproj/UI.strings becomes
        // Resources/fr.lproj/UI.strings. Nothing else in the folder is copied.
        for (const auto& lproj : *tables) {
            fs::create_directories(resources / lproj.filename(), ec);
            fs::copy_file(lproj / "UI.strings", resources / lproj.filename() / "UI.strings", ec);
        }
        Dictionary info{{"CFBundleName", Value("Rules")}, {"CFBundleDevelopmentRegion", Value(region)}};
        auto written = foundation::PropertyList::writeXmlFile(Value(info), fs::path(folder()) / "Rules.bundle/Contents/Info.plist");
        if (!written) return foundation::Error{written.error()};
        return std::make_shared<foundation::Bundle>((fs::path(folder()) / "Rules.bundle").string());
    }

    // May be called at any time and more than once: the path is cleared after the removal, so a
    // second call returns at once. Errors are ignored, as the run's result is already settled by
    // then.
    static void remove() {
        if (folder().empty()) return;
        std::error_code ec;
        fs::remove_all(folder(), ec);
        folder().clear();
    }

private:
    // One path for the whole process, so the presenter can remove the folder without being handed
    // a session or a bundle.
    static std::string& folder() {
        static std::string path;
        return path;
    }

    // The .lproj folders holding a "UI" table; the region becomes the
    // strings bundle's development region, or the language of a lone .lproj.
    // Strings given but without a readable table are an error, not a run
    // without texts.
    static foundation::Result<std::vector<fs::path>> lprojFolders(const std::string& strings, std::string& region) {
        std::vector<fs::path> found;
        // No strings is a success with an empty list and leaves region alone; past this point the
        // answer is either at least one folder or an error.
        if (strings.empty()) return found;
        fs::path path(strings);
        // A trailing slash gives an empty file name and so no extension. Taking the parent turns
        // "fr.lproj/" into "fr.lproj", which the extension test below then recognizes.
        if (path.filename().empty()) path = path.parent_path();
        std::error_code ec;
        if (!fs::is_directory(path, ec))
            return foundation::Error{strings + ": " + (fs::exists(path, ec) ? std::string("not a folder (a bundle or an .lproj folder)")
                                                                             : foundation::fileErrorReason(ENOENT))};
        if (path.extension() == ".lproj") {
            if (fs::exists(path / "UI.strings", ec)) found.push_back(path);
            // The stem is the language: "fr.lproj" sets the region to "fr".
            region = path.stem().string();
        } else {
            foundation::Bundle bundle(path.string());
            if (auto dev = bundle.infoString("CFBundleDevelopmentRegion"); !dev.empty()) region = dev;
            // The error_code forms do not throw; a folder that cannot be listed ends the loop, and
            // if nothing was found by then the "no UI.strings table" error below reports it.
            for (fs::directory_iterator it(bundle.resourcesPath(), ec), end; !ec && it != end; it.increment(ec))
                if (it->path().extension() == ".lproj" && fs::exists(it->path() / "UI.strings", ec)) found.push_back(it->path());
        }
        if (found.empty()) return foundation::Error{strings + ": no UI.strings table"};
        for (const fs::path& lproj : found) {
            const std::string table = (lproj / "UI.strings").string();
            // Read only to test it: the parsed value is dropped and make() copies the file itself.
            // One bad table fails the whole run, whichever language it belongs to.
            auto read = foundation::PropertyList::readFile(table);
            if (!read) return foundation::Error{read.error()};
            if (!read->isDictionary()) return foundation::Error{table + ": not a dictionary of texts"};
        }
        return found;
    }
};

// Answers alerts from the script's queue and prints each one; an alert with
// no answer queued ends the run.
class ScriptPresenter : public ppde::toolkit::Presenter {
public:
    // The script has to queue an answer before the command that raises the alert, since runAlert
    // looks for one at once and does not wait.
    void queue(const std::string& button) { answers_.queue(button); }

    int runAlert(const ppde::toolkit::Alert& alert, QWidget*) override {
        auto answer = answers_.answer(alert);
        // Printed before the answer is tested, so the output also shows the alert that ended the
        // run.
        printLine(Value(answer.line));
        if (!answer.button) {
            // _Exit runs no destructors and flushes no streams, so the output and the temporary
            // folder are dealt with by hand before it.
            std::fflush(stdout);
            SessionBundle::remove();
            std::_Exit(kUnansweredAlert);
        }
        return alert.answerOfButton(*answer.button);
    }
    // The sheet is answered synchronously: done has already run when this returns, so the rules'
    // follow-up changes happen within the script command that raised the alert.
    void beginAlertSheet(const ppde::toolkit::Alert& alert, QWidget* w, std::function<void(int)> done) override {
        done(runAlert(alert, w));
    }
    // Nobody is there to end a modal window, so it counts as aborted at once instead of blocking
    // the script; beginSheet below does the same through its callback.
    int runModal(QWidget*) override { return ppde::toolkit::ModalResponseAbort; }
    void stopModal(int) override {}
    bool isRunningModal() const override { return false; }
    void beginSheet(QWidget*, QWidget*, std::function<void(int)> done) override {
        done(ppde::toolkit::ModalResponseAbort);
    }
    void endSheet(QWidget*, int) override {}
    std::optional<std::vector<std::string>> runOpenPanel(const ppde::toolkit::OpenPanelRequest&, QWidget*) override {
        return std::nullopt;
    }
    std::optional<std::string> runSavePanel(const ppde::toolkit::SavePanelRequest&, QWidget*) override {
        return std::nullopt;
    }
    void beep() override {}

private:
    ppde::toolkit::AlertAnswerQueue answers_;
};

// The one pane of the session: every option view of the description.
class SessionPane : public ppde::PanePlugInInterface {
public:
    // Filled by RulesSession::build and handed out by reference through getListPPSPUI.
    ppde::PPSPUIList list;
    // Not owned: it points at the session's root widget, which must outlive its use here.
    QWidget* view = nullptr;

    const ppde::PPSPUIList& getListPPSPUI() override { return list; }
    void willShow() override {}
    std::string panelName() override { return "rules"; }
    QWidget* panelView() override { return view; }
    bool initializePanel(std::shared_ptr<foundation::Bundle>, ppde::PanePlugInCallbackProtocol*) override { return true; }
};

// Names of the description's controls that no other control lists as a
// child: those are the pane's own views; children are built by their parents.
std::vector<std::string> topLevelControls(const Dictionary& description) {
    // Two passes are needed because a child may come before its parent in the description. If A
    // lists B and C, the first pass collects B and C and the second returns only A.
    std::set<std::string> children;
    for (const auto& [name, value] : description)
        for (const auto& child : ppde::ControlDescription(value.dictionaryOr()).childNames()) children.insert(child);
    std::vector<std::string> names;
    for (const auto& [name, value] : description)
        if (value.isDictionary() && !children.count(name)) names.push_back(name);
    return names;
}

// Holds the manager, the presenter and the single pane for one run. Tracing and the device data
// flag are set after construction but before build(), so that they already apply while the
// controls are made; the script runs after build().
class RulesSession {
public:
    explicit RulesSession(std::shared_ptr<foundation::Bundle> bundle) : bundle_(std::move(bundle)) {
        // The tool has no panel configuration; the manager's complaints about it are noise here.
        foundation::setLogSink([](const std::string&) {});
        // Created in the body rather than in the initializer list, so that the silent log sink is
        // in place around it.
        manager_ = std::make_unique<ppde::PanePlugInMgr>(bundle_);
        foundation::setLogSink({});
        ppde::toolkit::setPresenter(presenter_);
    }

    // The hook sits in the process-wide notification center and would outlive the session. It is
    // dropped before the members are destroyed, so posts made during their teardown are not
    // printed.
    ~RulesSession() { foundation::NotificationCenter::defaultCenter().setPostHook({}); }

    void build(const Dictionary& description) {
        root_ = std::make_unique<QWidget>();
        root_->resize(600, 800);
        pane_.view = root_.get();
        for (const auto& name : topLevelControls(description)) {
            // The root widget is the parent and deletes the view. All views get the same
            // rectangle, one over another, because the session reads their state and not their
            // position.
            auto* view = new ppde::PPSPUI(root_.get());
            view->setGeometry(0, 0, 560, 72);
            // The tool tip is the only place where this code gives the view its name in the
            // description, so it must match the dictionary key exactly.
            view->setToolTip(QString::fromStdString(name));
        }
        // Fills the pane's list from the views found under the root; it has to come before
        // buildPaneUi, which is handed the pane holding that list.
        manager_->setupPPSPUIControls(manager_->getPPSPUIControls(root_.get()), &description, &pane_.list, bundle_);
        manager_->buildPaneUi(&pane_, bundle_);
    }

    ppde::PanePlugInMgr& manager() { return *manager_; }
    ScriptPresenter& presenter() { return *presenter_; }

    void trace() {
        foundation::NotificationCenter::defaultCenter().setPostHook([](const foundation::Notification& n) {
            printLine(Value(Dictionary{{"posted", Value(n.name)}}));
        });
    }

    // Changes the keyword's first control as a user would; an error text when it cannot.
    std::string set(const std::string& keyword, const std::string& value) {
        // Only the first control of a keyword is operated, even when several share it.
        ppde::PPSPUI* c = manager_->ppspMgr().firstControl(keyword);
        if (!c) return keyword + " has no control";
        auto set = ppde::toolkit::UserInput::set(c, value);
        // An empty text means success, which is what runScript tests for.
        return set ? "" : set.error();
    }

    // "values" covers all the store returns, while the other four dictionaries hold only main
    // keywords that have a control. "reasons" is narrower still: an enabled control that is not
    // hidden has no entry there.
    Value dump() {
        Dictionary enabled, hidden, sources, reasons;
        auto& store = manager_->ppspMgr();
        Dictionary values = store.getAllValueDictionary();
        for (const auto& keyword : store.mainKeywords()) {
            if (ppde::PPSPUI* c = store.firstControl(keyword)) {
                enabled.set(keyword, Value(c->isEnabled()));
                // isHidden is true only for a widget hidden explicitly. isVisible would not do
                // here, since it is also false for every child of a window that is not on screen.
                hidden.set(keyword, Value(c->isHidden()));
                sources.set(keyword, Value(store.sourceDictionary(keyword)));
                if (!c->isEnabled() || c->isHidden()) reasons.set(keyword, Value(store.reasonsArray(keyword)));
                // The text of a secure control is replaced by its shown form before printing, so
                // the secret itself does not reach the output through "values". as_const selects
                // the const lookup; the set that follows changes only this local copy.
                if (const Value* secret = std::as_const(values).find(keyword); secret && c->isSecure())
                    values.set(keyword, foundation::shownSecret(secret->stringOr()));
            }
        }
        return Value(Dictionary{{"values", Value(values)},
                                {"enabled", Value(enabled)},
                                {"hidden", Value(hidden)},
                                {"sources", Value(sources)},
                                {"reasons", Value(reasons)}});
    }

private:
    std::shared_ptr<foundation::Bundle> bundle_;
    std::shared_ptr<ScriptPresenter> presenter_ = std::make_shared<ScriptPresenter>();
    std::unique_ptr<ppde::PanePlugInMgr> manager_;
    // Declared after manager_, so it is destroyed first and the controls go while the manager they
    // were set up with still exists.
    std::unique_ptr<QWidget> root_;
    SessionPane pane_;
};

using ScriptLine = ppde::toolkit::ScriptLine;

// Runs the commands in order and stops at the first malformed one with fail()'s status; what
// earlier commands changed or printed stands.
int runScript(RulesSession& session, const std::vector<ScriptLine>& lines, const std::string& scriptName) {
    for (const ScriptLine& line : lines) {
        const std::string& verb = line.command;
        const std::string& key = line.key();
        const std::string& rest = line.value;
        // Prefix for errors, such as "rules.txt:12: " for a command on the twelfth row of the
        // script.
        const std::string where = scriptName + ":" + std::to_string(line.number) + ": ";
        if (verb == "set") {
            if (key.empty()) return ppdetool::fail(where + "set needs a keyword and a value");
            const std::string error = session.set(key, rest);
            // A refusal is a result of the session, not a script error: it is printed and the
            // script goes on.
            if (!error.empty()) printLine(Value(Dictionary{{"refused", Value(error)}}));
        } else if (verb == "apply") {
            auto settings = foundation::fromJsonText(rest, where);
            if (!settings) return ppdetool::fail(settings.error());
            if (!settings->isDictionary()) return ppdetool::fail(where + "apply needs a JSON object");
            session.manager().ppspMgr().setSettings(*settings->dictionary());
        } else if (verb == "favorite") {
            // A favorite is applied as a whole, as the favorites popup applies it.
            if (key.empty()) return ppdetool::fail(where + "favorite needs a name and a JSON object");
            auto settings = foundation::fromJsonText(rest, where);
            if (!settings) return ppdetool::fail(settings.error());
            if (!settings->isDictionary()) return ppdetool::fail(where + "favorite needs a JSON object");
            auto& store = session.manager().ppspMgr();
            // A named object, so that it lasts to the end of this branch and covers the
            // setSettings call; a temporary would be gone before the settings were applied.
            // "apply" makes the same call without naming a source.
            ppde::PPSPMgr::AppliedSource scope(store, ppde::SourceKind::Favorite, key);
            store.setSettings(*settings->dictionary());
        } else if (verb == "restore") {
            if (key.empty()) return ppdetool::fail(where + "restore needs a keyword and a value");
            auto names = session.manager().ppspMgr().setStringValueWithRestoreConfliction(key, rest);
            // Keeps its default when no list comes back, so the output tells "no list" from an
            // empty one.
            Value restored;
            if (names) {
                Array a;
                for (const auto& name : *names) a.emplace_back(name);
                restored = Value(a);
            }
            printLine(Value(Dictionary{{"restored", restored}}));
        } else if (verb == "answer") {
            if (rest.empty()) return ppdetool::fail(where + "answer needs a button");
            session.presenter().queue(rest);
        } else if (verb == "dump") {
            printLine(session.dump());
        } else if (verb == "preview") {
            if (key.empty()) return ppdetool::fail(where + "preview needs a keyword");
            // Unlike "set", which prints a refusal and continues, a preview of a keyword without a
            // control ends the run.
            if (!session.manager().ppspMgr().firstControl(key)) return ppdetool::fail(where + key + " has no control");
            printLine(Value(session.manager().ppspMgr().previewDictionary(key)));
        } else {
            return ppdetool::fail(where + "unknown command " + verb);
        }
    }
    return 0;
}

}  // namespace

PPDE_COMMAND(rules, "rules",
             "--ui UI.plist [--strings DIR] [--languages LIST] [--device-data-ready] [--trace] --script FILE") {
    ppdetool::Args args(words, {"--ui", "--strings", "--languages", "--script"});
    if (!args.ok()) return ppdetool::usage("rules", args.error());
    const auto uiPath = args.value("--ui");
    const auto scriptPath = args.value("--script");
    if (!uiPath || !scriptPath) return ppdetool::usage("rules", "--ui and --script are required");
    ppdetool::applyLanguagesOption(args);

    // The description and the script are read before the application and the temporary folder
    // exist, so these early returns have nothing to clean up.
    auto description = foundation::PropertyList::readFile(*uiPath);
    if (!description) return ppdetool::fail(description.error());
    if (!description->isDictionary()) return ppdetool::fail(*uiPath + ": not a dictionary of control descriptions");
    // The listed verbs take a key before their value; "apply" and "answer" are left out because
    // they use all the text after the verb.
    const auto lines = ppde::toolkit::ScriptReader({"set", "restore", "preview", "favorite"}).readFile(*scriptPath);
    if (!lines) return ppdetool::fail(lines.error());

    // Lets the tool run without a display, yet keeps a platform the user has chosen. Qt reads the
    // variable when the application object is created, so it has to be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "ppde";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    auto bundle = SessionBundle::make(*uiPath, args.value("--strings", ""));
    if (!bundle) {
        SessionBundle::remove();
        return ppdetool::fail(bundle.error());
    }
    int status = 0;
    {
        // The inner block destroys the session, and with it the widgets, while the application and
        // the bundle's folder still exist.
        RulesSession session(*bundle);
        if (args.has("--device-data-ready")) session.manager().setInitializedNetworkData(true);
        if (args.has("--trace")) session.trace();
        session.build(*description->dictionary());
        status = runScript(session, *lines, *scriptPath == "-" ? "<stdin>" : *scriptPath);
    }
    SessionBundle::remove();
    return status;
}
