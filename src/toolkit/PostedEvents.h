#pragma once
// Widgets made in bulk outside an event loop (a pane's controls, a headless
// print dialog) leave their polish and layout requests posted. Qt keeps all
// posted events in one list, and every widget destroyed with events still
// posted searches that list, so destroying a thousand controls costs their
// number squared. Delivering the requests once the widgets are made keeps
// the list short; the requests are the ones the widgets would get first
// thing in the event loop, so nothing else changes.
#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Delivers the posted polish and layout requests of every object now.
// Other posted events (queued calls, deferred deletes, timers) keep waiting
// for the event loop.
PPDE_EXPORT void deliverPostedLayoutRequests();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
