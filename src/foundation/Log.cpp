/*
 * Sends each line to exactly one place: the sink if one is set, else syslog if turned on, else
 * standard error. Debug lines take the same route once their own condition lets them through.
 */
#include "foundation/Log.h"

#include <syslog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {
bool gSyslog = false;
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void log(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    if (gSyslog) {
        // The line goes in as an argument, so a percent sign in it is not read as a directive.
        syslog(LOG_NOTICE, "%s", line.c_str());
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool isDebugLogging() {
    const char* flag = std::getenv("PPDE_DEBUG");
    return flag && std::strcmp(flag, "1") == 0;
}

void debugLog(const std::string& line) {
    if (sink() || isDebugLogging()) log(line);
}

void setLogToSyslog(bool on) { gSyslog = on; }

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
