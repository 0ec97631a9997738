#pragma once
// The presenter of ppde-print's headless runs: alerts are answered from one
// queue of button names (--answer, then a script's "answer" lines), in order.
// While alerts are printed (the scripts and the favorites steps), each one
// is one JSON line {"alert", "buttons", "answer"}, and an alert with no
// answer left is printed with a null answer, answered with its last
// (cancelling) button and remembered, so the caller can stop with status 3.
// Otherwise an unanswered alert goes to the unanswered handler.
#include <iosfwd>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "toolkit/AlertAnswerQueue.h"
#include "toolkit/ScriptedPresenter.h"

namespace ppdeprint {

class AnsweringPresenter : public ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit::ScriptedPresenter {
public:
    using Alert = ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit::Alert;

    void queue(const std::string& button) { answers_.queue(button); }
    // Alerts print as JSON lines to `out` (null: they do not print).
    void printAlertsTo(std::ostream* out) { out_ = out; }
    bool printsAlerts() const { return out_ != nullptr; }
    // Whether a printed alert found no answer since the last reset.
    bool missedAnAnswer() const { return missed_; }
    void resetMissed() { missed_ = false; }
    // The last alert shown, for callers that report its text.
    const Alert& lastAlert() const { return last_; }
    int alertCount() const { return alertCount_; }
    // One JSON line on the alerts' stream.
    void print(const ppde::foundation::Value& v);

    int runAlert(const Alert& alert, QWidget* parent) override;
    void beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> done) override;

private:
    ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit::AlertAnswerQueue answers_;
    std::ostream* out_ = nullptr;
    bool missed_ = false;
    Alert last_;
    int alertCount_ = 0;
};

}  // namespace ppdeprint
