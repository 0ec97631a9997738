#pragma once
// The system log: standard error by default, syslog when asked. Lines keep
// the prefixes the system's messages use ("###", "#####", "xxx").
// Secrets never reach this function.
#include <functional>
#include <string>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

PPDE_EXPORT void log(const std::string& line);
// A line for the developer of a product, not for the person who prints (the
// folders a run looks in, what the encoder loader does, a rule that leads back
// to itself): written only when PPDE_DEBUG=1, or to a sink a test has set.
PPDE_EXPORT void debugLog(const std::string& line);
PPDE_EXPORT bool isDebugLogging();
PPDE_EXPORT void setLogToSyslog(bool on);
// Tests and tools may take the lines instead; an empty function restores the default.
PPDE_EXPORT void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
