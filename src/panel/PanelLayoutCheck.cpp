/*
 * Builds the product's panel from its bundle and a PPD, then clicks through its windows with a
 * scripted presenter in place of a person. checkPanelLayout sets up host, plug-in and panel in
 * that order and hands the opener buttons to one Run, which registers what to do in a modal window
 * before it clicks. The Run gathers the layout problems of the whole walk and keeps the first
 * picture error. Modal runs nest: the about panel is opened from inside the detailed settings
 * window's run.
 */
#include "panel/PanelLayoutCheck.h"

#include <filesystem>
#include <functional>
#include <set>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include "foundation/Bundle.h"
#include "host/PDEPanel.h"
#include "host/PDEPlugIn.h"
#include "host/PrintDialogHost.h"
#include "host/Printer.h"
#include "panel/DtpuPDEPlugIn.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/UiLoader.h"
#include "toolkit/WindowPicture.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

namespace fs = std::filesystem;
using foundation::Error;

// Directory order is unspecified, so the sorted set makes the choice repeatable: the smallest path
// wins. A directory that cannot be read gives an empty string, not an exception. Only the last
// extension counts: "a.ppd.gz" has ".gz" and is passed over.
std::string firstPpdOf(const foundation::Bundle& bundle) {
    std::error_code ec;
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(bundle.resourcesPath(), ec))
        if (e.path().extension() == ".ppd") found.insert(e.path().string());
    return found.empty() ? std::string() : *found.begin();
}

// The button of the window that sends the action, as a person finds it.
QAbstractButton* buttonWithAction(QWidget* window, const std::string& action) {
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (toolkit::actionOf(b) == action) return b;
    return nullptr;
}

// The shown buttons of a pane that stand for its pages, in their order.
std::vector<QAbstractButton*> fakeTabButtons(QWidget* pane) {
    std::vector<QAbstractButton*> out;
    if (!pane) return out;
    // isVisibleTo(pane) asks whether the button would show if the pane did, so this also works for
    // a pane that is not on screen.
    for (auto* b : pane->findChildren<QAbstractButton*>())
        if (toolkit::actionOf(b) == "clickedFakeTabButton:" && b->isVisibleTo(pane)) out.push_back(b);
    return out;
}

// The state of one walk, shared by nested modal windows. Options and presenter are held by
// reference and must outlive it.
class Run {
public:
    Run(const PanelLayoutCheckOptions& options, toolkit::ScriptedPresenter& presenter)
        : options_(options), presenter_(presenter) {}

    // Checks the window under that name and takes its picture <language>-<file>.png.
    void check(QWidget* window, const std::string& name, const std::string& file) {
        for (auto& p : toolkit::checkWindowLayout(window, options_.limits)) {
            // A problem of the window's own parts shows with every pane: report it once.
            const std::string key = p.widget + "\n" + p.message;
            // The key leaves out the window's name, so a problem is filed under the window where
            // it first showed. It is built before p is moved away.
            if (seen_.insert(key).second) problems_.push_back({name, std::move(p)});
        }
        // After the first failed picture no more are written, but the layout checks go on.
        if (options_.picturesDir.empty() || !error_.empty()) return;
        // With no language set, the main pane's picture is "default-main.png".
        const std::string language = options_.limits.language.empty() ? "default" : options_.limits.language;
        auto written = toolkit::writeWindowPicture(
            window, (fs::path(options_.picturesDir) / (language + "-" + file + ".png")).string());
        if (!written) error_ = written.error();
    }

    // Presses the button that opens a modal window and checks that window
    // inside its run; `inside` may go on to other windows before it closes.
    void openAndCheck(QAbstractButton* opener, const std::string& name, const std::string& file,
                      std::function<void(QWidget*)> inside, std::function<void(QWidget*)> close) {
        // A button that is missing, hidden or disabled is passed over without a problem, as a
        // person could not press it either.
        if (!opener || !opener->isVisibleTo(opener->window()) || !opener->isEnabled()) return;
        // The handler must be registered before the click that opens the window. It captures
        // copies of the names and callbacks, and only the Run itself by pointer.
        presenter_.onModal([=, this](QWidget* window) {
            check(window, name, file);
            if (inside) inside(window);
            close(window);
        });
        toolkit::userClick(opener);
    }

    // Walks the panes once per view style: by rows when the tree is showing, else by tabs. Without
    // a style pop-up the walk is left out and only the about panel is tried.
    void detailedWindow(QWidget* window) {
        auto* style = toolkit::outlet<QComboBox>(window, "_viewStyle");
        auto* tabs = toolkit::outlet<QTabWidget>(window, "_tabView");
        auto* tree = toolkit::outlet<QTreeView>(window, "_outlineview");
        for (int s = 0; style && s < style->count(); ++s) {
            toolkit::userSelectItem(style, s);
            if (tree && tree->isVisibleTo(window) && tree->model()) {
                int n = 0;
                eachRow(tree, {}, [&](const QModelIndex& row) {
                    // Making the row current is what brings its tab to the front (DataSource
                    // listens for currentChanged), so it has to come before the check.
                    tree->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
                    check(window, "detailed settings, tree: " + row.data().toString().toStdString(),
                          "detailed-tree-" + std::to_string(++n));
                });
            } else if (tabs) {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    const std::string id = tabs->widget(i) ? tabs->widget(i)->property("identifier").toString().toStdString() : "";
                    const std::string name = "detailed settings, tabs: " + tabs->tabText(i).toStdString();
                    // The tab's identifier names the picture; without one its position does, so
                    // the second tab gives "detailed-tabs-2".
                    const std::string file = "detailed-tabs-" + (id.empty() ? std::to_string(i + 1) : id);
                    check(window, name, file);
                    // A pane with fake tab buttons shows its other pages through them.
                    int page = 0;
                    for (QAbstractButton* fake : fakeTabButtons(tabs->widget(i))) {
                        // The first button stands for the page just checked. The count goes up
                        // even when a click is refused, so picture numbers follow button
                        // positions: three buttons give no suffix, "-2" and "-3".
                        if (++page == 1 || !toolkit::userClick(fake)) continue;
                        check(window, name + " › " + fake->text().toStdString(), file + "-" + std::to_string(page));
                    }
                    // Back to the first page, because the next view style starts from the pane as
                    // it is left here.
                    if (auto fakes = fakeTabButtons(tabs->widget(i)); !fakes.empty()) toolkit::userClick(fakes.front());
                }
            }
        }
        openAndCheck(toolkit::outlet<QAbstractButton>(window, "_versionInfoButton"), "about panel", "about", nullptr,
                     [](QWidget*) { toolkit::presenter().stopModal(toolkit::ModalResponseStop); });
    }

    // Moves the list out, so call it once, when the walk is over.
    std::vector<PanelLayoutProblem> problems() { return std::move(problems_); }
    const std::string& error() const { return error_; }

private:
    // Depth first, each parent before its children. A row is expanded before the walk goes below
    // it, so the children are open in the tree when they are selected.
    void eachRow(QTreeView* tree, const QModelIndex& parent, const std::function<void(const QModelIndex&)>& visit) {
        QAbstractItemModel* model = tree->model();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex row = model->index(r, 0, parent);
            visit(row);
            tree->expand(row);
            eachRow(tree, row, visit);
        }
    }

    const PanelLayoutCheckOptions& options_;
    toolkit::ScriptedPresenter& presenter_;
    std::vector<PanelLayoutProblem> problems_;
    std::set<std::string> seen_;
    std::string error_;
};

// Closes a dialog with its own close button, else ends its run.
void closeWith(QWidget* window, const std::string& action) {
    // A missing button or a refused click falls through to stopModal, so the modal run still ends
    // and the walk can go on.
    if (auto* b = buttonWithAction(window, action); b && toolkit::userClick(b)) return;
    toolkit::presenter().stopModal(toolkit::ModalResponseStop);
}

}  // namespace

foundation::Result<std::vector<PanelLayoutProblem>> checkPanelLayout(const PanelLayoutCheckOptions& options) {
    auto bundle = std::make_shared<foundation::Bundle>(options.bundlePath);
    if (!bundle->hasInfo()) return Error{bundle->infoError()};
    const std::string ppd = options.ppdPath.empty() ? firstPpdOf(*bundle) : options.ppdPath;
    if (ppd.empty()) return Error{options.bundlePath + ": the bundle has no PPD; name one"};

    // Every question is answered by a script: nothing waits for a person.
    auto presenter = std::make_shared<toolkit::ScriptedPresenter>();
    toolkit::ScopedPresenter scoped(presenter);
    auto host = std::make_shared<PrintDialogHost>();
    // The printer is selected before the plug-in is asked for panels, since the panels are made
    // for this host.
    if (auto selected = host->selectPrinter(Printer::ppdFile(ppd)); !selected) return Error{selected.error()};
    // Declared before the plug-in and the panels, so it is destroyed after them.
    QWidget hostWindow;
    host->setHostWindow(&hostWindow);
    DtpuPDEPlugIn plugIn;
    if (!plugIn.initWithBundle(bundle)) return Error{options.bundlePath + ": the plug-in refused its bundle"};
    auto panels = plugIn.PDEPanelsForType(kPrinterModulePDEType, host);
    if (panels.empty()) return Error{options.bundlePath + ": the plug-in offers no printer panel"};
    auto panel = panels.front();
    (void)panel->restoreValuesAndReturnError();
    QWidget* view = panel->panelView();
    if (!view) return Error{options.bundlePath + ": the panel has no view"};
    // No return stands between this and shouldHide, so the two calls stay paired.
    panel->willShow();

    Run run(options, *presenter);
    run.check(view, "main pane", "main");
    auto* automatic = toolkit::outlet<QAbstractButton>(view, "_automaticPaperTraySelectionButton");
    auto* bypass = toolkit::outlet<QAbstractButton>(view, "_bypassPaperTraySelectionButton");
    auto closeTray = [](QWidget* w) { closeWith(w, "clickButtonClose:"); };
    run.openAndCheck(automatic, "automatic tray", "tray-automatic", nullptr, closeTray);
    run.openAndCheck(bypass, "bypass tray", "tray-bypass", nullptr, closeTray);
    run.openAndCheck(
        toolkit::outlet<QAbstractButton>(view, "_showDetailedSettingsButton"), "detailed settings", "detailed",
        [&](QWidget* w) { run.detailedWindow(w); }, [](QWidget* w) { closeWith(w, "cancelButton:"); });
    auto cancel = [](QWidget* w) { closeWith(w, "cancelButton:"); };
    run.openAndCheck(toolkit::outlet<QAbstractButton>(view, "_saveFavoriteButton"), "save favorite", "save-favorite",
                     nullptr, cancel);
    run.openAndCheck(toolkit::outlet<QAbstractButton>(view, "_jobNameButton"), "job name", "job-name", nullptr, cancel);
    run.openAndCheck(toolkit::outlet<QAbstractButton>(view, "_browseFavoriteButton"), "favorites", "favorites", nullptr,
                     cancel);
    panel->shouldHide();
    // A picture error takes the place of the problems found; the caller gets one or the other.
    if (!run.error().empty()) return Error{run.error()};
    return run.problems();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
