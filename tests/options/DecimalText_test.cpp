// Decimal texts: reading, rounding, arithmetic and patterns.
#include <gtest/gtest.h>

#include <clocale>

#include "options/DecimalText.h"

namespace {

namespace decimal = ppde::decimal;

TEST(DecimalText, LeadingNumbers) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"12.5mm", "12.5"}, {" -3", "-3"}, {"+7", "7"}, {"abc", "0"}, {"", "0"}, {"-", "0"},
                          {".5", ".5"}, {"5.", "5"}, {"1e3", "1E3"}, {"1e", "1"}, {"2e-2x", "2E-2"},
                          {"1e401", "0"}, {"1e99999999999", "0"}};
    for (const auto& c : cases) EXPECT_EQ(decimal::leadingNumber(c.in), c.out) << c.in;
}

TEST(DecimalText, RoundingAndArithmetic) {
    EXPECT_EQ(decimal::roundHalfAwayFromZero("2.5", 0), "3");
    EXPECT_EQ(decimal::roundHalfAwayFromZero("-2.5", 0), "-3");
    EXPECT_EQ(decimal::roundHalfAwayFromZero("1.005", 2), "1.01");
    EXPECT_EQ(decimal::roundHalfAwayFromZero("-0.001", 2), "0.00");
    EXPECT_EQ(decimal::multiply("12.5", "10"), "125");
    EXPECT_EQ(decimal::multiply("0.1", "0.2"), "0.02");
    EXPECT_EQ(decimal::divide("125", "10"), "12.5");
    EXPECT_EQ(decimal::divide("1", "3"), "0.33333333333333333333333333333333333333");
    EXPECT_EQ(decimal::divide("-7", "0.5"), "-14");
    EXPECT_EQ(decimal::divide("5", "0"), "0");
    // 38 significant digits; the magnitude is kept.
    EXPECT_EQ(decimal::divide("100000000000000000000000000000000000000000", "7"), "14285714285714285714285714285714285714000");
}

TEST(DecimalText, PatternsAndFixedTextIgnoreTheProcessLocale) {
    // A host that has set a decimal-comma locale still writes "." here.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(decimal::formatWithPattern("12.5", "0.0"), "12.5");
    EXPECT_EQ(decimal::formatWithPattern("1234.5", "#,##0.00"), "1,234.50");
    EXPECT_EQ(decimal::formatFixed(0.25, 3, 5), "0.250");
    EXPECT_EQ(decimal::formatFixed(-0.5, 1, 6), "-000.5");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(decimal::formatWithPattern("0.05", "0.0"), "0.0");  // half-even, as number formatters round
    EXPECT_EQ(decimal::formatWithPattern("1", "0.0'"), std::nullopt);
    EXPECT_EQ(decimal::formatFixed(1.0 / 0.0, 2), "0.00");
}

}  // namespace
