#pragma once
// Calls that run as soon as the event loop runs again. Qt's nested loops
// (modal dialogs) serve the queue too, and a scripted modal run drains it
// itself, so a deferred call also happens while a modal window runs.
#include <functional>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QObject;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT DeferredCalls {
public:
    // Queues the call for the event loop; it is dropped when `context` is
    // destroyed before it runs. GUI thread only.
    static void performLater(QObject* context, std::function<void()> call);
    // Runs every queued call now (and those they queue), in order; answers how many ran.
    static int runPending();
    static int pendingCount();
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
