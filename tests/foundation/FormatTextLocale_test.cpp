#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "foundation/Localized.h"

// Qt applications take LC_NUMERIC from the environment; texts must still use ".".
TEST(FormatText, RealsKeepThePointInADecimalCommaLocale) {
    std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale installed";
    std::string text = foundation::formatText("%.1f / %.03f", {1.5, 2.0});
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(text, "1.5 / 2.000");
}
