#include "toolkit/DeferredCalls.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

struct Call {
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> run;
    bool done = false;
};

// The calls in the order they were queued. Each one's zero-delay timer owns
// it; Qt drops that timer with the call's context object, so a call whose
// object is gone is never run and its closure goes too.
std::deque<std::weak_ptr<Call>>& queue() {
    static std::deque<std::weak_ptr<Call>> q;
    return q;
}

bool runnable(const std::shared_ptr<Call>& call) {
    return call && !call->done && (!call->hadContext || call->context);
}

// Takes the first queued call off and runs it when it still may; true when it ran.
bool runFirst() {
    std::shared_ptr<Call> call = queue().front().lock();
    queue().pop_front();
    if (!runnable(call)) return false;
    call->done = true;
    std::function<void()> run = std::move(call->run);
    run();
    return true;
}

// Runs the queue in order up to the given call, so that calls keep their
// order whichever timer fires first; nothing when the call already ran.
void runThrough(const std::shared_ptr<Call>& last) {
    while (!last->done && !queue().empty()) runFirst();
}

}  // namespace

void DeferredCalls::performLater(QObject* context, std::function<void()> call) {
    if (!call) return;
    auto pending = std::make_shared<Call>(Call{QPointer<QObject>(context), context != nullptr, std::move(call)});
    queue().push_back(pending);
    // Qt fires the timer from any running event loop, the nested loops of modal dialogs included.
    auto fire = [pending] { runThrough(pending); };
    if (context)
        QTimer::singleShot(0, context, fire);
    else
        QTimer::singleShot(0, fire);
}

int DeferredCalls::runPending() {
    int ran = 0;
    while (!queue().empty()) ran += runFirst() ? 1 : 0;
    return ran;
}

int DeferredCalls::pendingCount() {
    int count = 0;
    for (const auto& weak : queue()) count += runnable(weak.lock());
    return count;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
