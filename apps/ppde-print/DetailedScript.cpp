#include "DetailedScript.h"

#include "AnsweringPresenter.h"
#include "TonerScript.h"

#include <deque>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include "foundation/Json.h"
#include "foundation/SecretText.h"
#include "host/PDEPanelScripting.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/ScriptReader.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/UiLoader.h"
#include "toolkit/UserInput.h"
#include "toolkit/WindowPicture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

constexpr int kUnansweredAlert = 3;

using Command = ppde::toolkit::ScriptLine;

foundation::Result<std::vector<Command>> readScript(const std::string& path) {
    auto read = ppde::toolkit::ScriptReader({"set", "dialog"}).readFile(path);
    if (!read) return foundation::Error{read.error()};
    std::vector<Command> commands = std::move(*read);
    static const std::set<std::string> known{"set",  "answer", "dump", "ok",    "cancel", "view",
                                             "pane", "screenshot", "section", "press", "dialog"};
    static const std::set<std::string> dialogVerbs{"update", "category", "select", "type",   "add",
                                                   "delete", "choose",   "ok",     "cancel", "dump"};
    for (const Command& c : commands) {
        const std::string where = path + ":" + std::to_string(c.number) + ": ";
        if (c.command == "set" && c.key().empty()) return foundation::Error{where + "set needs a keyword and a value"};
        if (c.command == "answer" && c.value.empty()) return foundation::Error{where + "answer needs a button"};
        if (c.command == "screenshot" && c.value.empty()) return foundation::Error{where + "screenshot needs a file"};
        if ((c.command == "view" || c.command == "pane") && c.value.empty())
            return foundation::Error{where + c.command + " needs " + (c.command == "view" ? "tabs or tree" : "a title or bundle name")};
        if ((c.command == "section" || c.command == "press") && c.value.empty())
            return foundation::Error{where + c.command + " needs " + (c.command == "press" ? "a keyword" : "Basic, Front or Back")};
        if (c.command == "dialog" && !dialogVerbs.count(c.key()))
            return foundation::Error{where + "dialog needs one of update, category, select, type, add, delete, choose, ok, cancel, dump"};
        if (c.command == "dialog" && (c.key() == "category" || c.key() == "select") && c.value.empty())
            return foundation::Error{where + "dialog " + c.key() + " needs " + (c.key() == "select" ? "#ROW or a name" : "a title")};
        if (!known.count(c.command)) return foundation::Error{where + "unknown command " + c.command};
    }
    return commands;
}

// The first option view of the keyword among the window's panes.
ppde::PPSPUI* controlOf(QWidget* window, const std::string& keyword) {
    for (auto* c : window->findChildren<ppde::PPSPUI*>())
        if (c->mainKeyword() == keyword) return c;
    return nullptr;
}

// Changes the control as a user would; an error text when it cannot.
std::string setAsUser(QWidget* window, const std::string& keyword, const std::string& value) {
    ppde::PPSPUI* c = controlOf(window, keyword);
    if (!c) return keyword + " has no control";
    auto set = ppde::toolkit::UserInput::set(c, value);
    return set ? "" : set.error();
}

// The labels of the tabs shown, from the window's tab view inwards.
Array shownPanes(QWidget* window) {
    Array path;
    auto* tabs = ppde::toolkit::outlet<QTabWidget>(window, "_tabView");
    while (tabs && tabs->currentIndex() >= 0) {
        path.emplace_back(tabs->tabText(tabs->currentIndex()).toStdString());
        QWidget* page = tabs->currentWidget();
        tabs = page ? page->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    return path;
}

// Chooses the view style from the window's pop-up, as a user would.
std::string chooseView(QWidget* window, const std::string& style) {
    auto* popup = ppde::toolkit::outlet<QComboBox>(window, "_viewStyle");
    const int index = style == "tabs" ? 0 : style == "tree" ? 1 : -1;
    if (index < 0) return "view " + style + ": tabs or tree";
    if (!popup || index >= popup->count()) return "the window has no view-style pop-up";
    return ppde::toolkit::userSelectItem(popup, index) ? "" : "the view-style pop-up is disabled";
}

// The row of the tree showing the title, searched depth first.
QModelIndex rowTitled(QAbstractItemModel* model, const QModelIndex& parent, const QString& title) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
        QModelIndex row = model->index(r, 0, parent);
        if (row.data().toString() == title) return row;
        if (QModelIndex inner = rowTitled(model, row, title); inner.isValid()) return inner;
    }
    return {};
}

// The title of the pane whose bundle has the name (its page carries the name
// as its identifier), else the text as given: a script may name a pane either
// way, and the bundle name is the same in every language.
QString paneTitle(QTabWidget* tabs, const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == wanted) return wanted;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->widget(i) && tabs->widget(i)->property("identifier").toString() == wanted) return tabs->tabText(i);
    return wanted;
}

// Brings a pane forward: through the tree when it is shown, else by its tab.
std::string choosePane(QWidget* window, const std::string& title) {
    const QString wanted = paneTitle(ppde::toolkit::outlet<QTabWidget>(window, "_tabView"), title);
    auto* tree = ppde::toolkit::outlet<QTreeView>(window, "_outlineview");
    if (tree && !tree->isHidden() && tree->model()) {
        QModelIndex row = rowTitled(tree->model(), {}, wanted);
        if (!row.isValid()) return "the tree has no row " + title;
        tree->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        return "";
    }
    auto* tabs = ppde::toolkit::outlet<QTabWidget>(window, "_tabView");
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) != wanted) continue;
        tabs->setCurrentIndex(i);
        return "";
    }
    return "the window has no tab " + title;
}

// The window's options with their values and states, and where the panel
// says each value came from and why its control is disabled or hidden.
Value dump(QWidget* window, ppde::PDEPanelScripting* scripting) {
    const Dictionary explained = scripting ? scripting->explanation() : Dictionary{};
    Dictionary values, enabled, hidden, sources, reasons;
    for (auto* c : window->findChildren<ppde::PPSPUI*>()) {
        const std::string& keyword = c->mainKeyword();
        if (keyword.empty() || values.contains(keyword)) continue;
        auto v = c->getStringValue();
        values.set(keyword, !v ? Value() : c->isSecure() ? foundation::shownSecret(*v) : Value(*v));
        enabled.set(keyword, Value(c->isEnabled()));
        hidden.set(keyword, Value(c->isHidden()));
        const Dictionary& entry = explained[keyword].dictionaryOr();
        if (const Value* source = entry.find("source")) sources.set(keyword, *source);
        if (!c->isEnabled() || c->isHidden())
            if (const Value* why = entry.find("reasons")) reasons.set(keyword, *why);
    }
    Dictionary d{{"pane", Value(shownPanes(window))},
                 {"values", Value(values)},
                 {"enabled", Value(enabled)},
                 {"hidden", Value(hidden)}};
    if (scripting) {
        d.set("sources", Value(sources));
        d.set("reasons", Value(reasons));
    }
    addTonerState(window, d);
    return Value(std::move(d));
}

// Runs the commands inside the modal runs they lead to, one cursor for all:
// the detailed window's run, and the runs of the dialogs its commands open on
// top (a dialog's commands end with its OK or Cancel, or with the first
// command that is not for a dialog, which closes it and goes to the window
// below). Every run queues the next one, so whatever opens next (a dialog, or
// the window again after a refused OK) is driven by the script too.
class DetailedRun {
public:
    DetailedRun(std::vector<Command> commands, AnsweringPresenter& presenter, ppde::PDEPanelScripting* scripting)
        : commands_(std::move(commands)), presenter_(presenter), scripting_(scripting) {}

    void setAction(ppde::toolkit::ScriptedPresenter::WindowAction action) { action_ = std::move(action); }

    void operator()(QWidget* window) {
        presenter_.onModal(action_);
        if (isTonerDialog(window)) runDialog(window);
        else runWindow(window);
    }
    bool opened() const { return opened_; }
    // Why the script stopped early (a picture that could not be written), or empty.
    const std::string& error() const { return error_; }

private:
    // The detailed window: commands up to the next ok or cancel.
    void runWindow(QWidget* window) {
        opened_ = true;
        while (error_.empty() && next_ < commands_.size()) {
            const Command& c = commands_[next_++];
            if (c.command == "set") {
                refuse(setAsUser(window, c.key(), c.value));
            } else if (c.command == "view" || c.command == "pane") {
                refuse(c.command == "view" ? chooseView(window, c.value) : choosePane(window, c.value));
            } else if (c.command == "section") {
                refuse(pressSection(window, c.value));
            } else if (c.command == "press") {
                refuse(pressFieldButton(window, c.value));
            } else if (c.command == "dialog") {
                refuse("dialog " + c.key() + ": no dialog is open");
            } else if (c.command == "dump") {
                presenter_.print(dump(window, scripting_));
            } else if (!common(c, window) && press(window, c.command == "ok" ? "_okButton" : "_cancelButton")) {
                return;
            }
        }
        // The script ended with the window open: cancel it.
        press(window, "_cancelButton");
    }

    // A dialog on top: its commands until it closes.
    void runDialog(QWidget* dialog) {
        while (error_.empty() && next_ < commands_.size()) {
            const Command& c = commands_[next_++];
            if (c.command == "dialog" && c.key() == "dump") {
                presenter_.print(dialogDump(dialog));
            } else if (c.command == "dialog") {
                refuse(dialogCommand(dialog, c.key(), c.value));
                if (presenter_.innermostModalStopped()) return;
            } else if (!common(c, dialog)) {
                // Not for a dialog: close it, and the window below takes the command.
                --next_;
                break;
            }
        }
        close(dialog);
    }

    // What every window takes: answers and pictures. False for other commands.
    bool common(const Command& c, QWidget* window) {
        if (c.command == "answer") {
            presenter_.queue(c.value);
        } else if (c.command == "screenshot") {
            // The window on top: a dialog the script opened, else the detailed window.
            QWidget* top = presenter_.topWindow();
            auto written = ppde::toolkit::writeWindowPicture(top ? top : window, c.value);
            if (!written) error_ = written.error();
        } else {
            return false;
        }
        return true;
    }

    std::string pressFieldButton(QWidget* window, const std::string& keyword) {
        ppde::PPSPUI* c = controlOf(window, keyword);
        if (!c) return keyword + " has no control";
        auto pressed = ppde::toolkit::UserInput::pressButton(c);
        return pressed ? "" : pressed.error();
    }

    // Cancels the dialog; one that stays open (its question was not answered
    // so) is stopped, as closing its window would.
    void close(QWidget* dialog) {
        if (presenter_.innermostModalStopped()) return;
        pressDialogCancel(dialog);
        if (presenter_.innermostModalStopped()) return;
        dialog->hide();
        presenter_.stopModal(ppde::toolkit::ModalResponseCancel);
    }

    void refuse(const std::string& error) {
        if (!error.empty()) presenter_.print(Value(Dictionary{{"refused", Value(error)}}));
    }

    bool press(QWidget* window, const char* name) {
        auto* button = ppde::toolkit::outlet<QAbstractButton>(window, name);
        if (!button || !ppde::toolkit::userClick(button)) {
            refuse(std::string(name) + " cannot be pressed");
            return false;
        }
        return true;
    }

    std::vector<Command> commands_;
    AnsweringPresenter& presenter_;
    ppde::PDEPanelScripting* scripting_;
    ppde::toolkit::ScriptedPresenter::WindowAction action_;
    size_t next_ = 0;
    bool opened_ = false;
    std::string error_;
};

}  // namespace

foundation::Result<int> runDetailedScript(ppde::PDEPanel& panel, const std::string& scriptPath, std::ostream& out) {
    auto commands = readScript(scriptPath);
    if (!commands) return foundation::Error{commands.error()};
    QWidget* view = panel.panelView();
    auto* show = view ? ppde::toolkit::outlet<QAbstractButton>(view, "_showDetailedSettingsButton") : nullptr;
    if (!show) return foundation::Error{"the panel has no \"Show Detailed Settings\" button"};

    // The script's own answers only; every alert is printed.
    auto presenter = std::make_shared<AnsweringPresenter>();
    presenter->printAlertsTo(&out);
    ppde::toolkit::ScopedPresenter scoped(presenter);
    auto run = std::make_shared<DetailedRun>(std::move(*commands), *presenter, dynamic_cast<ppde::PDEPanelScripting*>(&panel));
    // The run queues itself for each modal run it leads to (weakly: it lives as long as this call).
    run->setAction([weak = std::weak_ptr<DetailedRun>(run)](QWidget* w) {
        if (auto r = weak.lock()) (*r)(w);
    });
    presenter->onModal([run](QWidget* w) { (*run)(w); });
    if (!ppde::toolkit::userClick(show)) return foundation::Error{"the \"Show Detailed Settings\" button is disabled"};
    if (!run->opened()) return foundation::Error{"the detailed settings window did not open"};
    if (!run->error().empty()) return foundation::Error{run->error()};
    return presenter->missedAnAnswer() ? kUnansweredAlert : 0;
}

}  // namespace ppdeprint
