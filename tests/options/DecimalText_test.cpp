// Decimal texts: reading, rounding, arithmetic and patterns.
#include <gtest/gtest.h>

#include <unicode/numberformatter.h>

#include <clocale>
#include <random>
#include <string>

#include "options/DecimalText.h"

namespace {

namespace decimal = ppde::decimal;

TEST(DecimalText, LeadingNumbers) {
    // The longest numeric prefix counts and the rest is dropped, so "1e" gives "1" because its
    // exponent has no digits. Text without a leading number reads as "0", as does an exponent as
    // large as 401.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"12.5mm", "12.5"}, {" -3", "-3"}, {"+7", "7"}, {"abc", "0"}, {"", "0"}, {"-", "0"},
                          {".5", ".5"}, {"5.", "5"}, {"1e3", "1E3"}, {"1e", "1"}, {"2e-2x", "2E-2"},
                          {"1e401", "0"}, {"1e99999999999", "0"}};
    for (const auto& c : cases) EXPECT_EQ(decimal::leadingNumber(c.in), c.out) << c.in;
}

TEST(DecimalText, RoundingAndArithmetic) {
    EXPECT_EQ(decimal::roundHalfAwayFromZero("2.5", 0), "3");
    EXPECT_EQ(decimal::roundHalfAwayFromZero("-2.5", 0), "-3");
    // The digits of the text decide: the double nearest 1.005 lies just below it and would round
    // to 1.00.
    EXPECT_EQ(decimal::roundHalfAwayFromZero("1.005", 2), "1.01");
    // A result that rounds to zero loses its minus sign.
    EXPECT_EQ(decimal::roundHalfAwayFromZero("-0.001", 2), "0.00");
    EXPECT_EQ(decimal::multiply("12.5", "10"), "125");
    EXPECT_EQ(decimal::multiply("0.1", "0.2"), "0.02");
    EXPECT_EQ(decimal::divide("125", "10"), "12.5");
    EXPECT_EQ(decimal::divide("1", "3"), "0.33333333333333333333333333333333333333");
    EXPECT_EQ(decimal::divide("-7", "0.5"), "-14");
    // Division by zero yields "0", not an error.
    EXPECT_EQ(decimal::divide("5", "0"), "0");
    // 38 significant digits; the magnitude is kept.
    EXPECT_EQ(decimal::divide("100000000000000000000000000000000000000000", "7"), "14285714285714285714285714285714285714000");
}

// Rounding works on the digits; ICU's number formatter (half up, fixed
// fraction digits, no grouping) is the reference it must agree with.
std::string roundedByIcu(const std::string& text, int decimals) {
    // Both ICU calls below share this status, and a failure in the first makes the second do
    // nothing, so one check at the end covers both. HALFUP in ICU sends ties away from zero for
    // negative numbers too.
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = icu::number::NumberFormatter::with()
                         .precision(icu::number::Precision::fixedFraction(decimals))
                         .roundingMode(UNUM_ROUND_HALFUP)
                         .grouping(UNUM_GROUPING_OFF)
                         .locale(icu::Locale::getRoot())
                         .formatDecimal(decimal::leadingNumber(text), status);
    std::string out;
    formatted.toString(status).toUTF8String(out);
    // ICU keeps the sign of a negative zero: "-0.001" to two places comes out as "-0.00" and
    // becomes "0.00" here, while "-0.05" has a nonzero digit and stays.
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
    return U_SUCCESS(status) ? out : "error";
}

TEST(DecimalText, RoundingAgreesWithTheNumberFormatter) {
    // Includes carries through every digit, such as 999.9995 to three places giving 1000.000, and
    // exponents far beyond the range of a double.
    const char* texts[] = {"0", "-0", "5", "0.5", "-0.5", "0.49999", "9.5", "99.95", "999.9995", "-999.9995",
                           "1.005", "0.0000005", "-0.0000004", "0.000000", "12.50mm", "abc", ".5", "1e3", "2e-2",
                           "-1.5e1", "9.9e-7", "123456789012345678901234567890.555", "1e400", "-5e-400"};
    for (const char* t : texts)
        for (int d = 0; d <= 6; ++d) EXPECT_EQ(decimal::roundHalfAwayFromZero(t, d), roundedByIcu(t, d)) << t << " to " << d;
    // Values as the converters give them: six fraction digits of a computed length.
    std::mt19937 random(16);
    std::uniform_real_distribution<double> value(-5000.0, 5000.0);
    for (int i = 0; i < 2000; ++i) {
        const std::string text = decimal::formatFixed(value(random), 6);
        // Cycles through 0 to 6 places; 6 keeps all the digits of the text.
        const int d = i % 7;
        ASSERT_EQ(decimal::roundHalfAwayFromZero(text, d), roundedByIcu(text, d)) << text << " to " << d;
    }
    EXPECT_EQ(decimal::roundHalfAwayFromZero("1.25", 9), "1.250000");  // beyond six places: six
}

TEST(DecimalText, PatternsAndFixedTextIgnoreTheProcessLocale) {
    // A host that has set a decimal-comma locale still writes "." here.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(decimal::formatWithPattern("12.5", "0.0"), "12.5");
    EXPECT_EQ(decimal::formatWithPattern("1234.5", "#,##0.00"), "1,234.50");
    EXPECT_EQ(decimal::formatFixed(0.25, 3, 5), "0.250");
    // The last argument is a minimum total width that counts sign and point: "-0.5" has four
    // characters, so two zeros go in after the sign.
    EXPECT_EQ(decimal::formatFixed(-0.5, 1, 6), "-000.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(decimal::formatWithPattern("0.05", "0.0"), "0.0");  // half-even, as number formatters round
    // The apostrophe opens a quoted literal that never closes, so there is no result.
    EXPECT_EQ(decimal::formatWithPattern("1", "0.0'"), std::nullopt);
    // Infinity is written as zero with the requested places.
    EXPECT_EQ(decimal::formatFixed(1.0 / 0.0, 2), "0.00");
}

}  // namespace
