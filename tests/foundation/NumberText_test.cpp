/*
 * Checks that number parsing and character handling do not depend on the locale of the process.
 * Each test switches one locale category for its own scope and then compares results that must
 * stay the same.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/Ascii.h"
#include "foundation/NumberText.h"
#include "support/ScopedLocale.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

// Read under a German numeric locale, where strtod would stop at the ".".
TEST(NumberText, WholeTextsAreDecimalNumbersWhateverTheLocale) {
    ppdetest::ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "no de_DE locale installed";
    struct Case {
        // A number may have one sign and may lack digits on one side of the point, but the whole
        // text must be used up. "1e999" is too large for a double and gives no number, not
        // infinity.
        const char* text;
        std::optional<double> number;
    } cases[] = {{"1.5", 1.5},         {"-2", -2.0},         {"+3", 3.0},          {".5", 0.5},
                 {"5.", 5.0},          {"1e3", 1000.0},      {"100.0", 100.0},     {"", std::nullopt},
                 {"1,5", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+-1", std::nullopt},
                 {"++1", std::nullopt}, {"+", std::nullopt},  {"0x10", std::nullopt}, {"inf", std::nullopt},
                 {"nan", std::nullopt}, {"1e999", std::nullopt}, {"1.5x", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(foundation::decimalNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(Ascii, ClassesAndCaseLeaveNonAsciiBytesAlone) {
    namespace ascii = foundation::ascii;
    // Unlike the test above, there is no skip when the locale is absent: the expectations hold
    // under any locale, and this one merely makes them harder to meet.
    ppdetest::ScopedLocale latin1(LC_CTYPE, "de_DE.ISO-8859-1");
    for (char c : std::string("\xC3\xAA\xB5\xC4")) {  // letters in Latin-1, parts of UTF-8 sequences here
        EXPECT_FALSE(ascii::isAlnum(c));
        EXPECT_EQ(ascii::toLower(c), c);
        EXPECT_EQ(ascii::toUpper(c), c);
    }
    EXPECT_TRUE(ascii::equalsIgnoringCase("DeviceList", "DEVICELIST"));
    EXPECT_FALSE(ascii::equalsIgnoringCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä are different bytes
    // A shared beginning is not enough; the lengths must agree too.
    EXPECT_FALSE(ascii::equalsIgnoringCase("abc", "abcd"));
    EXPECT_TRUE(ascii::isHexDigit('f') && ascii::isHexDigit('F') && !ascii::isHexDigit('g'));
    EXPECT_EQ(ascii::toLower('Q'), 'q');
    EXPECT_EQ(ascii::toUpper('q'), 'Q');
}

}  // namespace
