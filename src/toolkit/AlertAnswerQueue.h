#pragma once
// Answers alerts from a queue of button names, as scripted sessions do
// (`ppde rules`, `ppde-print --detailed`), and describes each alert as the
// JSON line those sessions print: {"alert", "buttons", "answer"}.
#include <deque>
#include <optional>
#include <string>

#include "foundation/Export.h"
#include "foundation/Value.h"
#include "toolkit/Presenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT AlertAnswerQueue {
public:
    struct Answer {
        std::optional<size_t> button;  // index among the shown buttons; none when unanswered
        foundation::Dictionary line;   // "answer" is null when unanswered
    };

    void queue(const std::string& button) { answers_.push_back(button); }
    // Takes the next queued answer when it names a button of the alert.
    Answer answer(const Alert& alert);

private:
    std::deque<std::string> answers_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
