/*
 * Carries out the favorites and job-name steps of a run by operating the panel's own controls as a
 * user would. A step that needs a dialog hands the presenter a callback first and then clicks the
 * button; the callback works in the dialog while that click is still running. Refusals inside the
 * dialog are kept in variables of the step, or printed when a script runs, and are judged once the
 * dialog is gone. Each step returns 0, the status for an alert without an answer, or an error
 * text, and the missing answer is tested before a refusal is reported.
 */
#include "FavoriteSteps.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeView>

#include "foundation/Json.h"
#include "host/PDEPanelScripting.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/ScriptReader.h"
#include "toolkit/TableView.h"
#include "toolkit/UiLoader.h"
#include "toolkit/UserInput.h"
#include "toolkit/WindowPicture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

namespace {

namespace tk = ppde::toolkit;
using foundation::Array;
using foundation::Dictionary;
using foundation::Error;
using foundation::Value;

// Returned as an ordinary result and not as an Error, so the caller can tell a missing answer from
// a step that failed.
constexpr int kUnansweredAlert = 3;
// The roles of the favorites list's name cells (FavoriteWindowController).
constexpr int kPathRole = Qt::UserRole;
constexpr int kIconKindRole = Qt::UserRole + 1;
// Holds JSON text, not a list; dump() parses it.
constexpr int kUnavailableRole = Qt::UserRole + 2;

// Alerts print as JSON lines while a step runs.
class PrintingAlerts {
public:
    // Clears a miss left over from an earlier step, so missedAnAnswer() speaks for this step
    // alone.
    PrintingAlerts(AnsweringPresenter& presenter, std::ostream& out) : presenter_(presenter) {
        presenter_.printAlertsTo(&out);
        presenter_.resetMissed();
    }
    // From here on print() writes nothing, so a step must print its result while this object is
    // alive. The miss itself is kept and can still be read afterwards.
    ~PrintingAlerts() { presenter_.printAlertsTo(nullptr); }

private:
    AnsweringPresenter& presenter_;
};

template <class T>
T* outletOf(QWidget* window, const char* name) {
    // A null window gives null, so callers can pass panelView() on without testing it.
    return window ? tk::outlet<T>(window, name) : nullptr;
}

// Clicks the named button of the window; an error text when a person could not.
std::string click(QWidget* window, const char* name, const std::string& what) {
    auto* button = outletOf<QAbstractButton>(window, name);
    // A hidden button is reported as absent, because a user would not see it; a visible one that
    // refuses the click is reported as disabled.
    if (!button || button->isHidden()) return "there is no " + what + " button";
    return tk::userClick(button) ? "" : "the " + what + " button is disabled";
}

// Joins the two texts with a space only when both are there: "Failed" and "Disk full" give "Failed
// Disk full", while an empty message gives just "Disk full".
std::string alertText(const tk::Alert& alert) {
    std::string text = alert.messageText;
    if (!alert.informativeText.empty()) text += (text.empty() ? "" : " ") + alert.informativeText;
    return text;
}

QComboBox* favoritePopup(ppde::PDEPanel& panel) { return outletOf<QComboBox>(panel.panelView(), "_Favorite"); }

// A main-pane button opens a dialog; `inside` acts in it as long as it runs.
foundation::Result<bool> pressAndAct(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const char* button,
                                     const std::string& what, std::function<void(QWidget*)> inside) {
    bool opened = false;
    // Registered before the click, since the dialog runs inside it. The callback refers to locals
    // of this function, so it must have run by the time the function returns; the flag tells
    // whether it did.
    presenter.onModal([&](QWidget* w) {
        opened = true;
        inside(w);
    });
    const std::string pressed = click(panel.panelView(), button, what);
    // Two failures are kept apart: a button that could not be pressed, and one that was pressed
    // but led to no dialog.
    if (!pressed.empty()) return Error{pressed};
    if (!opened) return Error{"the dialog of the " + what + " button did not open"};
    return true;
}

// Why a dialog stayed open after its confirm button, and cancels it: the
// dialog's alert, or what it showed; empty when it closed.
std::string cancelWhenStillOpen(QWidget* w, AnsweringPresenter& presenter, int alertsBefore) {
    if (presenter.innermostModalStopped()) return "";
    // Read before Cancel is clicked, because an alert raised by cancelling would replace the last
    // one. The caller takes alertsBefore just ahead of its confirm click: with 2 then and 3 now,
    // the last alert explains the refusal.
    const std::string why = presenter.alertCount() > alertsBefore ? alertText(presenter.lastAlert()) : "it stayed open";
    click(w, "_cancelButton", "Cancel");
    // An alert can have no text at all. The result must still not be empty, since empty means that
    // the dialog closed.
    return why.empty() ? "it stayed open" : why;
}

}  // namespace

foundation::Result<int> chooseFavorite(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& name,
                                       std::ostream& out) {
    QComboBox* popup = favoritePopup(panel);
    if (!popup || popup->isHidden()) return Error{"--favorite: the panel shows no favorites pop-up"};
    // Separators are passed over, so they cannot match by title, and the search stops at the first
    // hit: of two favorites with the same name the upper one is chosen.
    int index = -1;
    for (int i = 0; i < tk::numberOfItems(popup) && index < 0; ++i)
        if (!tk::isSeparatorItem(popup, i) && tk::itemTitle(popup, i) == name) index = i;
    if (index < 0) return Error{"--favorite " + name + ": there is no favorite of that name"};
    // Set up after the lookups, so the errors above leave the presenter's stream and miss flag as
    // they were. It has to precede the selection, which may raise alerts.
    PrintingAlerts printing(presenter, out);
    if (!tk::userSelectItem(popup, index)) return Error{"--favorite " + name + ": the favorites pop-up is disabled"};
    if (presenter.missedAnAnswer()) return kUnansweredAlert;
    // Null when the panel does not offer the scripting interface; the list of unavailable options
    // is then printed empty.
    auto* scripting = dynamic_cast<ppde::PDEPanelScripting*>(&panel);
    presenter.print(Dictionary{{"favorite", Value(name)},
                               {"unavailable", Value(scripting ? scripting->favoriteUnavailableOptions() : Array{})}});
    return 0;
}

foundation::Result<int> saveFavorite(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& name,
                                     const std::optional<std::string>& comment, std::ostream& out) {
    PrintingAlerts printing(presenter, out);
    const std::string step = "--save-favorite " + name + ": ";
    std::string refused;
    // Separates alerts shown while the dialog was open from those that come after it.
    int alertsAfterDialog = 0;
    auto acted = pressAndAct(panel, presenter, "_saveFavoriteButton", "Save...", [&](QWidget* w) {
        // Without --comment the comment the dialog proposes stays, as it would for a person.
        auto typed = tk::UserInput::typeText(outletOf<QLineEdit>(w, "_favoriteName"), name, "favorite name");
        // The same result is used for both fields, so the comment is typed only after the name was
        // accepted and one test below covers either failure.
        if (typed && comment) typed = tk::UserInput::typeText(outletOf<QLineEdit>(w, "_comment"), *comment, "comment");
        if (!typed) {
            refused = typed.error();
            click(w, "_cancelButton", "Cancel");
        } else {
            // Counted after typing, so an alert raised by the typing is not taken for the reason
            // the dialog stayed open.
            const int before = presenter.alertCount();
            refused = click(w, "_okButton", "Save");
            if (refused.empty()) refused = cancelWhenStillOpen(w, presenter, before);
        }
        // Reached on the cancel path as well as on the save path. If the dialog raised one alert,
        // this holds 1, and a total of 2 after it closed means that the save itself failed.
        alertsAfterDialog = presenter.alertCount();
    });
    if (!acted) return Error{step + acted.error()};
    // Comes before the refusal, because an unanswered alert was settled with its cancelling button
    // and the refusal may be no more than the result of that.
    if (presenter.missedAnAnswer()) return kUnansweredAlert;
    if (!refused.empty()) return Error{step + "not saved: " + refused};
    // The panel reports a save that failed in an alert once the dialog is gone.
    if (presenter.alertCount() > alertsAfterDialog) return Error{step + alertText(presenter.lastAlert())};
    QComboBox* popup = favoritePopup(panel);
    // The pop-up is looked up again and its selection compared with the name, so success is
    // reported only when the panel shows the saved favorite as chosen. Without a pop-up the index
    // is -1 and the step fails.
    const int selected = popup ? tk::indexOfSelectedItem(popup) : -1;
    if (selected < 0 || tk::itemTitle(popup, selected) != name) return Error{step + "the favorite is not selected after saving"};
    // The path comes from the object attached to the selected item, so it must be read after the
    // selection was confirmed.
    presenter.print(Dictionary{{"saved", Value(name)}, {"path", tk::itemRepresentedObject(popup, selected)}});
    return 0;
}

foundation::Result<int> setJobName(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& mode) {
    // This step is given no stream, so its alerts go to standard output.
    std::ostream& out = std::cout;
    PrintingAlerts printing(presenter, out);
    // Expects what parseCommandLine() lets through: "auto", or a text starting with "input:".
    // "input:Report 7" gives "Report 7", and "input:" gives an empty name. The prefix is cut by
    // length and not checked again, so another caller must keep to this form.
    const bool input = mode != "auto";
    const std::string text = input ? mode.substr(std::string("input:").size()) : std::string();
    std::string refused;
    auto acted = pressAndAct(panel, presenter, "_jobNameButton", "Job name...", [&](QWidget* w) {
        // The mode is chosen first, and the name is typed only if that click worked and the mode
        // is "input".
        refused = click(w, input ? "_SpecificJobNameInput" : "_SpecificJobNameAuto", input ? "Input" : "Auto");
        if (refused.empty() && input) {
            auto typed = tk::UserInput::typeText(outletOf<QLineEdit>(w, "_JobNameEdit"), text, "job name");
            if (!typed) refused = typed.error();
        }
        // Any refusal so far leaves through Cancel, so OK is not pressed on a half-made entry.
        if (!refused.empty()) {
            click(w, "_cancelButton", "Cancel");
            return;
        }
        const int before = presenter.alertCount();
        refused = click(w, "_okButton", "OK");
        if (refused.empty()) refused = cancelWhenStillOpen(w, presenter, before);
    });
    const std::string step = "--job-name " + mode + ": ";
    if (!acted) return Error{step + acted.error()};
    if (presenter.missedAnAnswer()) return kUnansweredAlert;
    if (!refused.empty()) return Error{step + "not taken: " + refused};
    return 0;
}

namespace {

using Command = tk::ScriptLine;

// Checks the whole script before a dialog opens, so a misspelled command on the last line stops
// the run before the first line has changed anything.
foundation::Result<std::vector<Command>> readFavoritesScript(const std::string& path) {
    auto read = tk::ScriptReader().readFile(path);
    if (!read) return Error{read.error()};
    static const std::set<std::string> known{"select", "name", "comment", "delete", "import", "export",
                                             "answer", "dump",  "tree",    "ok",     "cancel", "screenshot", "instance"};
    // The commands "name" and "comment" are left out on purpose of this check: without a value
    // they type an empty text.
    static const std::set<std::string> needValue{"select", "import", "export", "answer", "screenshot"};
    for (const Command& c : *read) {
        const std::string where = path + ":" + std::to_string(c.number) + ": ";
        if (!known.count(c.command)) return Error{where + "unknown command " + c.command};
        if (needValue.count(c.command) && c.value.empty())
            return Error{where + c.command + " needs " +
                         (c.command == "select" ? "a name or #ROW" : c.command == "answer" ? "a button" : "a file")};
    }
    return std::move(*read);
}

std::string cellText(const QTableWidget* t, int row, int column) {
    // A cell that was never filled has no item and reads as empty text.
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// A role that was not set gives a null value, which keeps it apart from one that holds an empty
// string.
Value roleText(const QTableWidgetItem* item, int role) {
    const QVariant v = item ? item->data(role) : QVariant();
    return v.isValid() ? Value(v.toString().toStdString()) : Value();
}

bool enabled(QWidget* w) { return w && w->isEnabled(); }

// Calls itself for each row that has rows below it, so the result nests as the tree does. Leaves
// carry no "children" entry, and collapsed rows are still listed with their children. A view
// without a model gives an empty list.
Value treeLevel(const QTreeView* tree, const QModelIndex& parent) {
    Array nodes;
    const QAbstractItemModel* model = tree->model();
    for (int r = 0; model && r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        Dictionary node{{"text", Value(index.data().toString().toStdString())},
                        {"icon", Value(index.data(Qt::UserRole).toString().toStdString())},
                        {"expanded", Value(tree->isExpanded(index))}};
        if (model->rowCount(index) > 0) node.set("children", treeLevel(tree, index));
        nodes.emplace_back(std::move(node));
    }
    return Value(std::move(nodes));
}

// Works in the favorites dialog: the script's lines until it closes.
class FavoritesRun {
public:
    // The pop-up may be null, and is kept for as long as the run lives; dump() reads its selection
    // to show what the panel displays behind the dialog.
    FavoritesRun(std::vector<Command> commands, AnsweringPresenter& presenter, QComboBox* popup)
        : commands_(std::move(commands)), presenter_(presenter), popup_(popup) {}

    bool done() const { return next_ >= commands_.size(); }

    // Called once for each opening of the dialog and goes on where the last call stopped. With the
    // lines "select #0", "ok", "dump", the first call ends at "ok" if that closes the dialog; the
    // second runs "dump" and then cancels, as the script is over.
    void operator()(QWidget* w) {
        while (!done()) {
            // The cursor moves on before the command is carried out, so a line that closes the
            // dialog is not repeated in the next one.
            const Command& c = commands_[next_++];
            if (c.command == "ok" || c.command == "cancel") {
                refuse(click(w, c.command == "ok" ? "_okButton" : "_cancelButton", c.command == "ok" ? "OK" : "Cancel"));
                // An OK that the dialog refuses does not end the call: the following lines act in
                // the same open dialog.
                if (presenter_.innermostModalStopped()) return;
            } else {
                perform(w, c);
            }
            // An alert without an answer ends the run; what the dialog holds is discarded.
            if (presenter_.missedAnAnswer()) break;
        }
        // Reached when the lines run out or an alert had no answer. The test avoids a click in a
        // dialog that a command has already ended.
        if (!presenter_.innermostModalStopped()) click(w, "_cancelButton", "Cancel");
    }

private:
    // Handles every command the script check admits except "ok" and "cancel", which the caller
    // takes because they can end the dialog. An "answer" line only queues its button, so it must
    // stand before the line that raises the alert.
    void perform(QWidget* w, const Command& c) {
        if (c.command == "answer") presenter_.queue(c.value);
        else if (c.command == "select") refuse(select(w, c.value));
        else if (c.command == "name") refuse(type(w, "_nameEditField", c.value, "name"));
        else if (c.command == "comment") refuse(type(w, "_commentEditField", c.value, "comment"));
        else if (c.command == "delete") refuse(click(w, "_deleteButton", "Delete"));
        else if (c.command == "instance") refuse(click(w, "_saveInstanceButton", "Save as Printer Instance"));
        else if (c.command == "import") refuse(choose(w, "_importButton", "Import", c.value, true));
        else if (c.command == "export") refuse(choose(w, "_exportButton", "Export", c.value, false));
        else if (c.command == "dump") presenter_.print(dump(w));
        else if (c.command == "tree") presenter_.print(tree(w));
        else if (c.command == "screenshot") refuse(picture(w, c.value));
    }

    void refuse(const std::string& error) {
        // An empty text means success and prints nothing. A refusal is reported as one line and
        // the script carries on.
        if (!error.empty()) presenter_.print(Value(Dictionary{{"refused", Value(error)}}));
    }

    static QTableWidget* list(QWidget* w) { return outletOf<QTableWidget>(w, "_favoriteListView"); }

    std::string select(QWidget* w, const std::string& argument) {
        QTableWidget* t = list(w);
        if (!t) return "the dialog has no list";
        int row = -1;
        // Rows count from 0, so "#2" is the third row. Anything but digits after the sign, or the
        // sign alone, is looked up as a name instead.
        if (argument.size() > 1 && argument[0] == '#' && argument.find_first_not_of("0123456789", 1) == std::string::npos) {
            row = std::stoi(argument.substr(1));
        } else {
            // Takes the first row whose name matches, so a later duplicate can only be reached by
            // its number.
            for (int r = 0; r < t->rowCount() && row < 0; ++r)
                if (cellText(t, r, 0) == argument) row = r;
        }
        // Catches both a name that was not found, which leaves -1, and a number past the end.
        if (row < 0 || row >= t->rowCount()) return "the list has no row " + argument;
        if (!tk::userSelectRow(t, row)) return "the list is disabled";
        // The edits of the row left may be refused; the selection then stays (its alert tells why).
        return t->currentRow() == row ? "" : "the row " + argument + " cannot be selected now";
    }

    static std::string type(QWidget* w, const char* field, const std::string& text, const std::string& what) {
        auto typed = tk::UserInput::typeText(outletOf<QLineEdit>(w, field), text, what);
        return typed ? "" : typed.error();
    }

    // Presses Import or Export and answers its panel with the file.
    std::string choose(QWidget* w, const char* button, const std::string& what, const std::string& file, bool open) {
        auto* b = outletOf<QAbstractButton>(w, button);
        // Tested before the answer is handed over, so a disabled button does not leave behind an
        // answer for a panel that will not open.
        if (!b || !b->isEnabled()) return "the " + what + " button is disabled";
        std::error_code ec;
        // A relative name is resolved against the working directory of the run.
        const std::string path = std::filesystem::absolute(file, ec).string();
        // The answer must be in place before the click, because the file panel is asked for while
        // the click runs.
        if (open) presenter_.answerOpenPanel(std::vector<std::string>{path});
        else presenter_.answerSavePanel(path);
        return click(w, button, what);
    }

    Value dump(QWidget* w) const {
        Array rows;
        QTableWidget* t = list(w);
        for (int r = 0; t && r < t->rowCount(); ++r) {
            const QTableWidgetItem* name = t->item(r, 0);
            Dictionary row{{"name", Value(cellText(t, r, 0))},
                           {"comment", Value(cellText(t, r, 1))},
                           {"path", roleText(name, kPathRole)},
                           {"icon", roleText(name, kIconKindRole)}};
            // The entry is added only when the stored text parses to a list with something in it,
            // so a row without "unavailable" has no known problem options.
            if (const Value unavailable = roleText(name, kUnavailableRole); unavailable.isString()) {
                auto parsed = foundation::fromJsonText(*unavailable.string());
                if (parsed && !parsed->arrayOr().empty()) row.set("unavailable", *parsed);
            }
            rows.emplace_back(std::move(row));
        }
        auto* nameField = outletOf<QLineEdit>(w, "_nameEditField");
        auto* commentField = outletOf<QLineEdit>(w, "_commentEditField");
        Dictionary enabledState;
        enabledState.set("name", Value(enabled(nameField)));
        enabledState.set("comment", Value(enabled(commentField)));
        static const std::pair<const char*, const char*> buttons[] = {
            {"_deleteButton", "delete"}, {"_importButton", "import"}, {"_exportButton", "export"},
            {"_okButton", "ok"},         {"_cancelButton", "cancel"}, {"_saveInstanceButton", "instance"}};
        // A button the dialog does not have is reported as disabled, the same as one that is
        // greyed out.
        for (const auto& [button, key] : buttons)
            enabledState.set(key, Value(enabled(outletOf<QAbstractButton>(w, button))));
        // The "selected" number counts from 0, so it can be used as #ROW in a "select" line; it is
        // null when no row is current. Missing fields give empty texts.
        return Value(Dictionary{
            {"rows", Value(std::move(rows))},
            {"selected", t && t->currentRow() >= 0 ? Value(int64_t(t->currentRow())) : Value()},
            {"fields", Value(Dictionary{{"name", Value(nameField ? nameField->text().toStdString() : "")},
                                        {"comment", Value(commentField ? commentField->text().toStdString() : "")}})},
            {"enabled", Value(std::move(enabledState))},
            {"popup", Value(popup_ ? tk::titleOfSelectedItem(popup_) : std::string())}});
    }

    static std::string picture(QWidget* w, const std::string& file) {
        auto written = tk::writeWindowPicture(w, file);
        return written ? "" : written.error();
    }

    static Value tree(QWidget* w) {
        auto* view = outletOf<QTreeView>(w, "_treeView");
        return Value(Dictionary{{"tree", view ? treeLevel(view, {}) : Value(Array{})}});
    }

    std::vector<Command> commands_;
    AnsweringPresenter& presenter_;
    QComboBox* popup_;
    // Kept between openings of the dialog; done() and the loop in runFavoritesScript() depend on
    // it.
    size_t next_ = 0;
};

}  // namespace

foundation::Result<int> runFavoritesScript(ppde::PDEPanel& panel, AnsweringPresenter& presenter,
                                           const std::string& scriptPath, std::ostream& out) {
    auto commands = readFavoritesScript(scriptPath);
    if (!commands) return Error{"--favorites: " + commands.error()};
    PrintingAlerts printing(presenter, out);
    // Created once, outside the loop, so that all openings share one cursor.
    FavoritesRun run(std::move(*commands), presenter, favoritePopup(panel));
    // Lines after the dialog closed open it again, as a person would to go on.
    do {
        // Passed by reference because std::function would otherwise store a copy: the copy's
        // cursor would advance, run.done() would stay false and the loop would not end. An empty
        // script still opens the dialog once and cancels it.
        auto acted = pressAndAct(panel, presenter, "_browseFavoriteButton", "Favorites...", std::ref(run));
        if (!acted) return Error{"--favorites: " + acted.error()};
        if (presenter.missedAnAnswer()) return kUnansweredAlert;
    } while (!run.done());
    return 0;
}

}  // namespace ppdeprint
