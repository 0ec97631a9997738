/*
 * Stands in for the user: answers and actions are queued beforehand, and each call that presents
 * something takes the next one from its own queue, first in, first out. Each such call also adds a
 * record; when it ends up without an answer, the record goes to the unanswered handler and a
 * fallback result is used. Window calls keep stacks of open windows and modal stops as well, so a
 * queued action can end its own window with stopModal or endSheet while it runs.
 */
#include "toolkit/ScriptedPresenter.h"

#include "toolkit/DeferredCalls.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

void ScriptedPresenter::answer(int code) { alertAnswers_.push_back({code, {}}); }
// The missing code tells answerFor to look the button up by title.
void ScriptedPresenter::answerButton(const std::string& title) { alertAnswers_.push_back({std::nullopt, title}); }
void ScriptedPresenter::onModal(WindowAction action) { modalActions_.push_back(std::move(action)); }
void ScriptedPresenter::onSheet(WindowAction action) { sheetActions_.push_back(std::move(action)); }
void ScriptedPresenter::answerOpenPanel(std::optional<std::vector<std::string>> paths) {
    openAnswers_.push_back(std::move(paths));
}
void ScriptedPresenter::answerSavePanel(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
void ScriptedPresenter::setUnansweredHandler(std::function<void(const Record&)> handler) {
    unansweredHandler_ = std::move(handler);
}

std::vector<Alert> ScriptedPresenter::alerts() const {
    std::vector<Alert> out;
    for (const auto& r : records_)
        if (r.kind == Record::Kind::Alert || r.kind == Record::Kind::AlertSheet) out.push_back(r.alert);
    return out;
}

int ScriptedPresenter::unansweredCount() const {
    int n = 0;
    for (const auto& r : records_) n += r.answered ? 0 : 1;
    return n;
}

// Still above zero at the end of a session when more was queued than the calls used up.
int ScriptedPresenter::pendingAnswers() const {
    return int(alertAnswers_.size() + modalActions_.size() + sheetActions_.size() + openAnswers_.size() +
               saveAnswers_.size());
}

// The unanswered handler stays installed, and the lists of windows still open are not touched.
void ScriptedPresenter::clear() {
    alertAnswers_.clear();
    modalActions_.clear();
    sheetActions_.clear();
    openAnswers_.clear();
    saveAnswers_.clear();
    records_.clear();
    beeps_ = 0;
}

// The last shown button, the same fallback QtPresenter uses.
int ScriptedPresenter::fallbackAnswer(const Alert& alert) {
    return alert.answerOfButton(alert.shownButtons().size() - 1);
}

QWidget* ScriptedPresenter::topWindow() const {
    // Newest window first; entries that are null are skipped.
    for (auto it = onTop_.rbegin(); it != onTop_.rend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

void ScriptedPresenter::leave(QWidget* window) {
    // Searches from the newest entry and removes just one, so a window entered twice by nested
    // runs stays listed for the outer one.
    for (auto it = onTop_.end(); it != onTop_.begin();) {
        --it;
        if (it->data() == window) {
            onTop_.erase(it);
            return;
        }
    }
}

void ScriptedPresenter::unanswered(const Record& record) {
    if (unansweredHandler_) unansweredHandler_(record);
}

// Takes the next queued answer for the alert; an answer naming a button the
// alert does not have leaves the alert unanswered.
int ScriptedPresenter::answerFor(const Alert& alert, Record& record) {
    record.alert = alert;
    // Set first, so the record holds a usable answer even when nothing below matches.
    record.answer = fallbackAnswer(alert);
    if (alertAnswers_.empty()) return record.answer;
    AlertAnswer a = alertAnswers_.front();
    // The answer is used up before its title is checked, so one that names an unknown button does
    // not carry over to the next alert.
    alertAnswers_.pop_front();
    if (a.code) {
        record.answer = *a.code;
        record.answered = true;
        return record.answer;
    }
    if (auto button = alert.buttonNamed(a.title)) {
        record.answer = alert.answerOfButton(*button);
        record.answered = true;
    }
    return record.answer;
}

int ScriptedPresenter::runAlert(const Alert& alert, QWidget*) {
    Record r{Record::Kind::Alert, {}, nullptr, 0, false};
    int code = answerFor(alert, r);
    // Stored before the handler is called, so the handler already finds this alert in alerts().
    records_.push_back(r);
    if (!r.answered) unanswered(r);
    return code;
}

void ScriptedPresenter::beginAlertSheet(const Alert& alert, QWidget* window, std::function<void(int)> completion) {
    Record r{Record::Kind::AlertSheet, {}, window, 0, false};
    int code = answerFor(alert, r);
    records_.push_back(r);
    if (!r.answered) unanswered(r);
    // The completion runs before this function returns, unlike a sheet on screen, which answers
    // later.
    if (completion) completion(code);
}

int ScriptedPresenter::runModal(QWidget* window) {
    // An index is kept, not a reference, because calls made by the action append records and may
    // move the vector's storage.
    size_t index = records_.size();
    records_.push_back({Record::Kind::Modal, {}, window, ModalResponseAbort, false});
    // Each run has its own empty slot, and stopModal fills the innermost.
    modalStops_.push_back(std::nullopt);
    onTop_.emplace_back(window);
    // Calls deferred before the run (and by the action) happen inside it, as in a real modal loop.
    DeferredCalls::runPending();
    if (!modalActions_.empty()) {
        // Taken off the queue before it runs, so a nested runModal inside the action gets the next
        // action and not this one again.
        WindowAction action = std::move(modalActions_.front());
        modalActions_.pop_front();
        action(window);
        DeferredCalls::runPending();
    }
    std::optional<int> stop = modalStops_.back();
    modalStops_.pop_back();
    leave(window);
    // Only a stop counts as an answer: an action that returns without calling stopModal leaves the
    // run unanswered with ModalResponseAbort.
    records_[index].answered = stop.has_value();
    records_[index].answer = stop.value_or(ModalResponseAbort);
    if (!stop) unanswered(records_[index]);
    return records_[index].answer;
}

void ScriptedPresenter::stopModal(int code) {
    // The first stop of a run wins: after stopModal(1), a stopModal(2) in the same run changes
    // nothing.
    if (!modalStops_.empty() && !modalStops_.back()) modalStops_.back() = code;
}

void ScriptedPresenter::beginSheet(QWidget* sheet, QWidget* parent, std::function<void(int)> completion) {
    size_t index = records_.size();
    records_.push_back({Record::Kind::Sheet, {}, sheet, 0, false});
    sheets_.push_back({sheet, std::move(completion)});
    onTop_.emplace_back(sheet);
    // Without an action the sheet is reported but stays open, so a later endSheet can still
    // complete it.
    if (sheetActions_.empty()) {
        unanswered(records_[index]);
        return;
    }
    WindowAction action = std::move(sheetActions_.front());
    sheetActions_.pop_front();
    action(sheet);
    DeferredCalls::runPending();
    // For a sheet, having run an action is enough to count as answered, even if endSheet has not
    // been called yet.
    records_[index].answered = true;
}

void ScriptedPresenter::endSheet(QWidget* sheet, int code) {
    for (auto it = sheets_.begin(); it != sheets_.end(); ++it) {
        if (it->sheet != sheet) continue;
        // The sheet is off both lists before its completion runs, so the completion may begin
        // another sheet.
        auto completion = std::move(it->completion);
        sheets_.erase(it);
        leave(sheet);
        // Only the answer is updated here; whether the sheet counts as answered is decided in
        // beginSheet.
        for (auto& r : records_)
            if (r.kind == Record::Kind::Sheet && r.window == sheet) r.answer = code;
        if (completion) completion(code);
        return;
    }
}

std::optional<std::vector<std::string>> ScriptedPresenter::runOpenPanel(const OpenPanelRequest&, QWidget*) {
    Record r{Record::Kind::OpenPanel, {}, nullptr, ModalResponseCancel, false};
    std::optional<std::vector<std::string>> out;
    // A queued nullopt is a deliberate cancel and counts as answered. An empty queue returns
    // nullopt too, but the record stays unanswered and is reported.
    if (!openAnswers_.empty()) {
        out = std::move(openAnswers_.front());
        openAnswers_.pop_front();
        r.answered = true;
        r.answer = out ? ModalResponseOK : ModalResponseCancel;
    }
    records_.push_back(r);
    if (!r.answered) unanswered(r);
    return out;
}

std::optional<std::string> ScriptedPresenter::runSavePanel(const SavePanelRequest&, QWidget*) {
    Record r{Record::Kind::SavePanel, {}, nullptr, ModalResponseCancel, false};
    std::optional<std::string> out;
    // Same rule as in runOpenPanel: a queued nullopt is an answered cancel.
    if (!saveAnswers_.empty()) {
        out = std::move(saveAnswers_.front());
        saveAnswers_.pop_front();
        r.answered = true;
        r.answer = out ? ModalResponseOK : ModalResponseCancel;
    }
    records_.push_back(r);
    if (!r.answered) unanswered(r);
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
