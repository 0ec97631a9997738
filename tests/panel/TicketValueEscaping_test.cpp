#include "panel/TicketValueEscaping.h"

#include <gtest/gtest.h>

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using ppde::TicketValueEscaping;

TEST(TicketValueEscaping, EscapesPercentApostropheAndComma) {
    EXPECT_EQ(TicketValueEscaping::escape("50% of 'a,b'"), "50%x25 of %x27a%x2Cb%x27");
    EXPECT_EQ(TicketValueEscaping::escape("plain"), "plain");
}

// Restoring must give back exactly what was saved, including texts that look
// like escapes themselves (three replacements in a row would change them).
TEST(TicketValueEscaping, UnescapeIsTheExactInverse) {
    const char* texts[] = {"", "plain", "50% of 'a,b'", "%x27", "%x2C", "%x25", "%%x2C,", "a%x2", "%", "%x",
                           "100%x2Cz", "日本語,'%'"};
    for (const char* t : texts) EXPECT_EQ(TicketValueEscaping::unescape(TicketValueEscaping::escape(t)), t) << t;
}

TEST(TicketValueEscaping, UnknownSequencesStay) {
    EXPECT_EQ(TicketValueEscaping::unescape("%x41%x2c%"), "%x41%x2c%");
    EXPECT_EQ(TicketValueEscaping::unescape("a%x2Cb"), "a,b");
}
