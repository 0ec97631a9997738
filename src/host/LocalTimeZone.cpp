/*
 * Points an unset TZ at the system's zone file and has the C library load it.
 */
#include "host/LocalTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

void readLocalTimeZoneOnce() {
    if (std::getenv("TZ")) return;
    setenv("TZ", ":/etc/localtime", 1);
    tzset();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
