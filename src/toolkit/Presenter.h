#pragma once
// Alerts, sheets, modal windows and open/save panels go through one presenter,
// so that people see real dialogs (QtPresenter) while tests and headless runs
// answer them from a script (ScriptedPresenter) and no run waits for a person.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Answers of a modal alert: the first button answers 1000, the second 1001...
constexpr int AlertFirstButtonReturn = 1000;
constexpr int AlertSecondButtonReturn = 1001;
constexpr int AlertThirdButtonReturn = 1002;
// Answers of the panel form (default and alternate buttons).
constexpr int AlertDefaultReturn = 1;
constexpr int AlertAlternateReturn = 0;
constexpr int AlertOtherReturn = -1;
// Answers of modal windows stopped without a code of their own.
constexpr int ModalResponseStop = -1000;
constexpr int ModalResponseAbort = -1001;
constexpr int ModalResponseCancel = 0;
constexpr int ModalResponseOK = 1;

enum class AlertStyle { Warning, Informational, Critical };

struct PPDE_EXPORT Alert {
    std::string messageText;
    std::string informativeText;
    // Zero to three button titles, first (default) first. No title means one "OK" button.
    std::vector<std::string> buttons;
    AlertStyle style = AlertStyle::Warning;
    // Panel form: the answers are 1 (default), 0 (alternate) and -1 (other).
    bool panelForm = false;
    std::string windowTitle;

    // The answer of the button at the index in this alert's form.
    int answerOfButton(size_t index) const;
    // The button titles actually shown ("OK" when none was given).
    std::vector<std::string> shownButtons() const;
    // The index among the shown buttons that a script's answer names: the
    // title itself (exactly, else ignoring case), else a role in any case: "yes" or "ok" for the first
    // (default) button, "no" for the second, "cancel" for the last of two or
    // more, whatever the titles read in the language shown; none otherwise.
    std::optional<size_t> buttonNamed(const std::string& answer) const;
};

// The system's messages end their lines with carriage returns; people (a
// message box, a terminal) see line feeds. JSON output keeps the text as it is.
PPDE_EXPORT std::string withLineBreaks(const std::string& text);

struct OpenPanelRequest {
    std::string title;
    std::string message;
    std::string directory;
    std::vector<std::string> allowedExtensions;  // empty: any file
    bool canChooseDirectories = false;
    bool canChooseFiles = true;
    bool allowsMultipleSelection = false;
};

struct SavePanelRequest {
    std::string title;
    std::string message;
    std::string directory;
    std::string nameFieldValue;
    std::vector<std::string> allowedExtensions;
};

class PPDE_EXPORT Presenter {
public:
    virtual ~Presenter();

    // Shows the alert modally and answers the button chosen.
    virtual int runAlert(const Alert& alert, QWidget* parent) = 0;
    // Shows the alert as a sheet on the window; the completion receives the answer.
    virtual void beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> completion) = 0;

    // Runs the window modally until stopModal; answers the stop code.
    virtual int runModal(QWidget* window) = 0;
    // Stops the innermost modal run with the code.
    virtual void stopModal(int code) = 0;
    virtual bool isRunningModal() const = 0;

    // Shows `sheet` on `parent`'s window; endSheet closes it and calls the completion with the code.
    virtual void beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion) = 0;
    virtual void endSheet(QWidget* sheet, int code) = 0;

    // The chosen paths, or none when cancelled.
    virtual std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request, QWidget* parent) = 0;
    virtual std::optional<std::string> runSavePanel(const SavePanelRequest& request, QWidget* parent) = 0;

    // The system beep of a refused keystroke.
    virtual void beep() = 0;
};

// The process's presenter: a QtPresenter unless one was set.
PPDE_EXPORT Presenter& presenter();
PPDE_EXPORT void setPresenter(std::shared_ptr<Presenter> p);
PPDE_EXPORT std::shared_ptr<Presenter> currentPresenter();

// Puts a presenter in place for a scope and restores the previous one.
class PPDE_EXPORT ScopedPresenter {
public:
    explicit ScopedPresenter(std::shared_ptr<Presenter> p);
    ~ScopedPresenter();
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    std::shared_ptr<Presenter> previous_;
};

// Shortcuts for the common forms.
PPDE_EXPORT int runAlert(const std::string& messageText, const std::vector<std::string>& buttons,
                         const std::string& informativeText = "", QWidget* parent = nullptr);
// Panel form: default button (answers 1), optional alternate (0) and other (-1) buttons.
PPDE_EXPORT int runAlertPanel(const std::string& title, const std::string& message, const std::string& defaultButton,
                              const std::string& alternateButton = "", const std::string& otherButton = "",
                              QWidget* parent = nullptr);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
