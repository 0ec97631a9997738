#pragma once
// The host's set-up of the C library's local time zone.
#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// With TZ unset, glibc looks at /etc/localtime again on every local-time
// conversion (a stat per call; a date field makes dozens while it is built).
// Naming the same file in TZ (":/etc/localtime") has it read once per
// process. The zone is the one the system names either way; a process that
// runs on while the system's zone is changed keeps the old one. A TZ the
// user gave is left as it is. Call before any thread starts, as setenv is
// not thread-safe.
PPDE_EXPORT void readLocalTimeZoneOnce();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
