#pragma once
// The system log: standard error by default, syslog when asked. Lines keep
// the prefixes the system's messages use ("###", "#####", "xxx").
// Secrets never reach this function.
#include <functional>
#include <string>

#include "foundation/Export.h"

namespace foundation {

PPDE_EXPORT void log(const std::string& line);
PPDE_EXPORT void setLogToSyslog(bool on);
// Tests and tools may take the lines instead; an empty function restores the default.
PPDE_EXPORT void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace foundation
