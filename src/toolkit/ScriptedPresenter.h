#pragma once
// The presenter of tests and headless runs. Alerts are answered from a queue;
// modal windows and sheets are acted on by queued actions that run inside the
// modal run (they click, type and finally stop the run, as a person would).
// Whatever finds no answer queued is recorded as unanswered, so a headless
// caller can tell that a question went unanswered and stop with its own status.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "toolkit/Presenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT ScriptedPresenter : public Presenter {
public:
    using WindowAction = std::function<void(QWidget* window)>;

    struct Record {
        enum class Kind { Alert, AlertSheet, Modal, Sheet, OpenPanel, SavePanel } kind;
        Alert alert;          // for alerts
        QWidget* window = nullptr;
        int answer = 0;
        bool answered = false;
    };

    // The next alert answers with this code (1000 first button, 1001 second...,
    // or 1 / 0 / -1 in the panel form).
    void answer(int code);
    // The next alert answers with the button of this title or role (see
    // Alert::buttonNamed); an alert without such a button counts as unanswered.
    void answerButton(const std::string& title);
    // The next modal run (or sheet) runs this action inside the run; the action
    // should end it with stopModal / endSheet.
    void onModal(WindowAction action);
    void onSheet(WindowAction action);
    void answerOpenPanel(std::optional<std::vector<std::string>> paths);
    void answerSavePanel(std::optional<std::string> path);

    // Called for each question that found no answer queued (after it is recorded).
    void setUnansweredHandler(std::function<void(const Record&)> handler);

    const std::vector<Record>& records() const { return records_; }
    std::vector<Alert> alerts() const;  // alerts and alert sheets shown, in order
    int unansweredCount() const;
    int pendingAnswers() const;
    int beeps() const { return beeps_; }
    void clear();
    // The window of the innermost modal run or open sheet, the one a person
    // would see on top; nullptr outside every run.
    QWidget* topWindow() const;

    int runAlert(const Alert& alert, QWidget* parent) override;
    void beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> completion) override;
    int runModal(QWidget* window) override;
    void stopModal(int code) override;
    bool isRunningModal() const override { return !modalStops_.empty(); }
    // Whether the innermost modal run has been stopped while its action still runs.
    bool innermostModalStopped() const { return !modalStops_.empty() && modalStops_.back().has_value(); }
    void beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion) override;
    void endSheet(QWidget* sheet, int code) override;
    std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request, QWidget* parent) override;
    std::optional<std::string> runSavePanel(const SavePanelRequest& request, QWidget* parent) override;
    void beep() override { ++beeps_; }

    // Unanswered alerts answer with their last button (the cancelling one);
    // unanswered modal runs answer ModalResponseAbort; panels answer cancel.
    static int fallbackAnswer(const Alert& alert);

protected:
    const std::function<void(const Record&)>& unansweredHandler() const { return unansweredHandler_; }

private:
    struct AlertAnswer {
        std::optional<int> code;
        std::string title;
    };
    int answerFor(const Alert& alert, Record& record);
    void unanswered(const Record& record);
    void leave(QWidget* window);

    std::deque<AlertAnswer> alertAnswers_;
    std::deque<WindowAction> modalActions_;
    std::deque<WindowAction> sheetActions_;
    std::deque<std::optional<std::vector<std::string>>> openAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::vector<std::optional<int>> modalStops_;
    struct OpenSheet {
        QWidget* sheet;
        std::function<void(int)> completion;
    };
    std::vector<OpenSheet> sheets_;
    std::vector<QPointer<QWidget>> onTop_;  // modal windows and sheets, innermost last
    std::vector<Record> records_;
    std::function<void(const Record&)> unansweredHandler_;
    int beeps_ = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
