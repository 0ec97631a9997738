#include "foundation/MainThread.h"

#include <unistd.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// On Linux the main thread's id is the process id.
bool isMainThread() { return gettid() == getpid(); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
