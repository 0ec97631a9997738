#include "host/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/ScopedTimeZone.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

std::string localText(time_t t) {
    tm fields{};
    localtime_r(&t, &fields);
    char text[64];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z %Z", &fields);
    return text;
}

}  // namespace

// The system's zone stays the zone: every moment reads as it did with TZ
// unset (the turns of the year and the usual daylight-saving weeks included);
// a zone the user named is kept.
TEST(LocalTimeZone, NamesTheSystemsZoneAndKeepsTheUsers) {
    ppdetest::ScopedTimeZone unset(nullptr);
    const time_t moments[] = {0, 1711846800, 1711854000, 1729990800, 1729998000, 1767225599, 1782864000};
    std::vector<std::string> before;
    for (time_t t : moments) before.push_back(localText(t));
    ppde::readLocalTimeZoneOnce();
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    for (size_t i = 0; i < std::size(moments); ++i) EXPECT_EQ(localText(moments[i]), before[i]) << moments[i];

    setenv("TZ", "America/New_York", 1);
    ppde::readLocalTimeZoneOnce();
    EXPECT_STREQ(std::getenv("TZ"), "America/New_York");
}
