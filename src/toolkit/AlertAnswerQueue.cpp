/*
 * Matches the front queued name against an alert's shown buttons and builds the printed line,
 * using up the name only on a match.
 */
#include "toolkit/AlertAnswerQueue.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

AlertAnswerQueue::Answer AlertAnswerQueue::answer(const Alert& alert) {
    Array shown;
    for (const auto& b : alert.shownButtons()) shown.emplace_back(b);
    Answer result{std::nullopt, Dictionary{{"alert", Value(alert.messageText)}, {"buttons", Value(shown)}}};
    // A name that matches no button stays at the front and holds back those behind it.
    if (!answers_.empty()) result.button = alert.buttonNamed(answers_.front());
    if (result.button) {
        result.line.set("answer", Value(answers_.front()));
        answers_.pop_front();
    } else {
        result.line.set("answer", Value());
    }
    return result;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
