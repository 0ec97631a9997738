#include "foundation/MainThread.h"

#include <unistd.h>

namespace foundation {

// On Linux the main thread's id is the process id.
bool isMainThread() { return gettid() == getpid(); }

}  // namespace foundation
