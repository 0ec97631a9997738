#include "toolkit/DeferredCalls.h"

#include <QObject>
#include <QPointer>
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

// The calls in the order they were queued. Each one's zero-delay event owns
// it; a call whose context object is gone is never run.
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

// Every call's event goes to this one object rather than to the call's
// context: when an object with events still posted is destroyed, Qt searches
// every event posted in the thread for its own, and outside an event loop
// (controls made in bulk, a headless dialog) that list only grows. Never
// destroyed, as events may be posted until the program ends.
QObject* receiver() {
    static auto* r = new QObject;
    return r;
}

}  // namespace

void DeferredCalls::performLater(QObject* context, std::function<void()> call) {
    if (!call) return;
    auto pending = std::make_shared<Call>(Call{QPointer<QObject>(context), context != nullptr, std::move(call)});
    queue().push_back(pending);
    // Any running event loop delivers the event, the nested loops of modal dialogs included.
    QMetaObject::invokeMethod(receiver(), [pending] { runThrough(pending); }, Qt::QueuedConnection);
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
