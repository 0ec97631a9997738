#include <gtest/gtest.h>

#include <string>

#include "foundation/Localized.h"
#include "support/ScopedLocale.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

// Qt applications take LC_NUMERIC from the environment; texts must still use ".".
TEST(FormatText, RealsKeepThePointInADecimalCommaLocale) {
    ppdetest::ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "no de_DE locale installed";
    EXPECT_EQ(foundation::formatText("%.1f / %.03f", {1.5, 2.0}), "1.5 / 2.000");
}
