/*
 * Answers each alert at once from the queued button names, with no window shown. The sheet form
 * takes the same path, so its completion runs before beginAlertSheet() returns.
 */
#include "AnsweringPresenter.h"

#include <ostream>

#include "foundation/Json.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

void AnsweringPresenter::print(const foundation::Value& v) {
    if (out_) *out_ << foundation::toJsonText(v) << "\n" << std::flush;
}

int AnsweringPresenter::runAlert(const Alert& alert, QWidget*) {
    last_ = alert;
    ++alertCount_;
    auto answer = answers_.answer(alert);
    // Printed before the answer is checked, so an alert that finds none still leaves its line.
    print(foundation::Value(answer.line));
    const int fallback = alert.answerOfButton(alert.shownButtons().size() - 1);
    if (answer.button) return alert.answerOfButton(*answer.button);
    // With a stream set, the unanswered handler is not called.
    if (out_) {
        // Not answered: the cancelling button, and the run says so at its end.
        missed_ = true;
        return fallback;
    }
    Record record{Record::Kind::Alert, alert, nullptr, fallback, false};
    if (unansweredHandler()) unansweredHandler()(record);
    return fallback;
}

void AnsweringPresenter::beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> done) {
    const int code = runAlert(alert, window);
    if (done) done(code);
}

}  // namespace ppdeprint
