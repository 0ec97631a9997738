#include "toolkit/DeferredCalls.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

struct Pending {
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> call;
};

std::deque<Pending>& queue() {
    static std::deque<Pending> q;
    return q;
}

bool& timerArmed() {
    static bool armed = false;
    return armed;
}

// One zero-delay timer serves the queue; Qt fires it from any running event
// loop, the nested loops of modal dialogs included.
void armTimer() {
    if (timerArmed()) return;
    timerArmed() = true;
    QTimer::singleShot(0, [] {
        timerArmed() = false;
        DeferredCalls::runPending();
    });
}

}  // namespace

void DeferredCalls::performLater(QObject* context, std::function<void()> call) {
    if (!call) return;
    queue().push_back({QPointer<QObject>(context), context != nullptr, std::move(call)});
    armTimer();
}

int DeferredCalls::runPending() {
    int ran = 0;
    while (!queue().empty()) {
        Pending p = std::move(queue().front());
        queue().pop_front();
        if (p.hadContext && !p.context) continue;
        p.call();
        ++ran;
    }
    return ran;
}

int DeferredCalls::pendingCount() { return int(queue().size()); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
