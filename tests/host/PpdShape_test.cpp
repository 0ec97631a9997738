#include "host/PpdShape.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TempDir.h"

using ppde::PpdShape;

namespace {

// `n` options of one choice each: three entries per option.
std::string options(size_t n) {
    std::string t = "*PPD-Adobe: \"4.3\"\n";
    for (size_t i = 0; i < n; ++i) {
        std::string k = "O" + std::to_string(i);
        t += "*OpenUI *" + k + ": PickOne\n*" + k + " A: \"\"\n*CloseUI: *" + k + "\n";
    }
    return t;
}

// `n` entries in all, with comments (not entries) and CR line ends between them.
std::string entries(size_t n) {
    std::string t = "*PPD-Adobe: \"4.3\"\r\n*% a comment\r";
    for (size_t i = 1; i < n; ++i) t += "*A" + std::to_string(i) + ": \"v\"\n*%\n";
    return t;
}

}  // namespace

// Each limit: a file at it passes, one past it is refused with the reason.
TEST(PpdShape, OptionsAndEntriesAtTheLimitPassAndOnePastAreRefused) {
    ppdetest::TempDir dir;
    struct Case {
        const char* limit;
        std::function<std::string(size_t)> make;
        size_t at;
        std::string reason;
    };
    const Case cases[] = {
        {"options", options, PpdShape::kMaxOptions, "more than " + std::to_string(PpdShape::kMaxOptions) + " options"},
        {"entries", entries, PpdShape::kMaxEntries, "more than " + std::to_string(PpdShape::kMaxEntries) + " entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        auto at = PpdShape::check(dir.write(std::string(c.limit) + "-at.ppd", c.make(c.at)));
        EXPECT_TRUE(at.ok()) << (at.ok() ? "" : at.error());
        std::string past = dir.write(std::string(c.limit) + "-past.ppd", c.make(c.at + 1));
        auto refused = PpdShape::check(past);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), past + ": " + c.reason);
    }
    EXPECT_FALSE(PpdShape::check(dir.path() + "/missing.ppd").ok());
}

// A file that passed once is measured again when it has changed, also when
// it is named another way the second time.
TEST(PpdShape, AFileChangedAfterPassingIsMeasuredAgain) {
    ppdetest::TempDir dir;
    const std::string path = dir.write("queue.ppd", options(PpdShape::kMaxOptions));
    ASSERT_TRUE(PpdShape::check(path).ok());
    dir.write("queue.ppd", options(PpdShape::kMaxOptions + 1));
    EXPECT_FALSE(PpdShape::check(path).ok());
    EXPECT_FALSE(PpdShape::check(dir.path() + "/./queue.ppd").ok());
}
