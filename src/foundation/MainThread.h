#pragma once
// The notification centre, the value store and the controls are used from
// the user-interface thread only (delivery is synchronous and nothing is
// locked); builds with assertions stop at the first call from another thread.
#include <cassert>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// Whether the caller runs on the process's main thread, where the
// user-interface event loop runs.
PPDE_EXPORT bool isMainThread();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation

#define PPDE_ASSERT_MAIN_THREAD() assert(::ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation::isMainThread() && "used off the user-interface thread")
