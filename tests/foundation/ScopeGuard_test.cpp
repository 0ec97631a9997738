#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/ScopeGuard.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;
using foundation::ScopeGuard;

namespace {

// A flag and a lent pointer, set around a call that may throw; nested
// changes of the same flag give back each earlier value in turn.
struct Holder {
    bool collective = false;
    const std::string* settings = nullptr;
    std::string delegate = "none";

    void apply(const std::string& s, bool fails) {
        auto inCollective = ScopeGuard::change(collective, true);
        auto applying = ScopeGuard::change(settings, &s);
        delegate = "panel";
        ScopeGuard lent([this] { delegate = "none"; });
        {
            auto inner = ScopeGuard::change(collective, false);
            EXPECT_FALSE(collective);
        }
        EXPECT_TRUE(collective);
        if (fails) throw std::runtime_error("a view went away");
    }
};

}  // namespace

TEST(ScopeGuard, GivesBackWhatWasSetAlsoWhenTheCallThrows) {
    for (bool fails : {false, true}) {
        Holder h;
        const std::string settings = "dictionary";
        if (fails)
            EXPECT_THROW(h.apply(settings, fails), std::runtime_error);
        else
            h.apply(settings, fails);
        EXPECT_FALSE(h.collective) << fails;
        EXPECT_EQ(h.settings, nullptr) << fails;
        EXPECT_EQ(h.delegate, "none") << fails;
    }
}
