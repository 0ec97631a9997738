/*
 * Exercises delivery of named notifications and the lifetime of the observations behind them.
 * Observing returns a Subscription, and posting runs the matching handlers before it returns, in
 * the order they were added. Most tests use a centre of their own and record calls in a local list
 * or counter, so both the number and the order of deliveries can be compared. The last test goes
 * through the static functions of NotifyUnit, where no centre is passed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/NotificationCenter.h"
#include "panes/controls/NotifyUnit.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;
using ppde::NotifyUnit;

TEST(NotificationCenter, NestedPostsFinishBeforeTheOuterPostGoesOn) {
    NotificationCenter c;
    std::vector<std::string> order;
    Subscription first = c.observe("outer", [&](const Notification&) {
        order.push_back("outer-1 start");
        // Posting from inside a handler is delivered at once and not queued, so "inner" lands
        // between the start and end marks.
        c.post("inner");
        order.push_back("outer-1 end");
    });
    Subscription second = c.observe("outer", [&](const Notification&) { order.push_back("outer-2"); });
    Subscription inner = c.observe("inner", [&](const Notification&) { order.push_back("inner"); });
    c.post("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"outer-1 start", "inner", "outer-1 end", "outer-2"}));
}

TEST(NotificationCenter, EndingDuringDeliveryIsSafe) {
    NotificationCenter c;
    int calls = 0;
    // Both are declared before the handlers because the first handler reaches them by reference,
    // and `other` is still empty when that handler is registered.
    Subscription self, other;
    self = c.observe("n", [&](const Notification&) {
        ++calls;
        // The handler's captures must stay usable after this call, as the next line still reads
        // `other` through them.
        self.cancel();  // the handler running now
        // Assigning an empty subscription ends the observation that is next in line for the post
        // under way, so it must be skipped even though delivery has already begun.
        other = Subscription();
    });
    other = c.observe("n", [&](const Notification&) { ADD_FAILURE() << "ended observation was called"; });
    c.post("n");
    c.post("n");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.hasObservers("n"));
}

// An observer that goes, or that observes anew, is heard no more: a
// subscription that is destroyed or replaced ends its observation, and one
// moved elsewhere keeps it going.
TEST(NotificationCenter, ASubscriptionOwnsItsObservation) {
    NotificationCenter c;
    int calls = 0;
    auto count = [&](const Notification&) { ++calls; };
    {
        Subscription scoped = c.observe("n", count);
        c.post("n");
    }
    c.post("n");
    EXPECT_EQ(calls, 1);

    Subscription kept = c.observe("n", count);
    // The right side is evaluated first, so two observations exist for a moment; the assignment
    // then ends the older one. The next post raises the count from 1 to 2, not to 3.
    kept = c.observe("n", count);  // replaced: still one observation
    c.post("n");
    EXPECT_EQ(calls, 2);

    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.isActive());
    EXPECT_TRUE(moved.isActive());
    c.post("n");
    EXPECT_EQ(calls, 3);
    moved.cancel();
    c.post("n");
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(c.hasObservers("n"));
}

TEST(NotificationCenter, ASubscriptionMayOutliveItsCentre) {
    // Declared outside the block so that the centre is destroyed first. Cancelling afterwards must
    // not reach for the centre that is gone.
    Subscription left;
    {
        NotificationCenter c;
        left = c.observe("n", [](const Notification&) {});
    }
    EXPECT_FALSE(left.isActive());
    left.cancel();
}

// Senders: one, any, or those a filter accepts; a post with no sender
// reaches only the observations that take any sender or whose filter says so.
TEST(NotificationCenter, SendersFilter) {
    NotificationCenter c;
    int sender = 0, stranger = 0, own = 0;
    std::vector<std::string> heard;
    // Builds a handler that logs its label and which sender it saw. The label is captured by value
    // because the handler outlives this call, while the sender variables serve only as addresses
    // to compare.
    auto record = [&](const std::string& who) {
        return [&heard, &sender, &own, who](const Notification& n) {
            heard.push_back(who + ":" + (n.object == &sender ? "sender" : n.object == &own ? "own" : n.object ? "stranger" : "none"));
        };
    };
    Subscription one = c.observe("s", record("one"), &sender);
    Subscription any = c.observe("s", record("any"));
    // The filter is false for a null sender, so the final post of "s" reaches "any" alone.
    Subscription scoped = c.observe("s", record("scoped"),
                                    SenderFilter{[&](const void* s) { return s == &own || s == &sender; }});
    c.post("s", &stranger);
    c.post("s", &sender);
    c.post("s", &own);
    c.post("s");
    c.post("nobody listens");
    EXPECT_EQ(heard, (std::vector<std::string>{"any:stranger", "one:sender", "any:sender", "scoped:sender", "any:own",
                                               "scoped:own", "any:none"}));
}

TEST(NotifyUnit, EndingOneNameKeepsOtherNamesAndCarriesUserInfo) {
    std::vector<std::string> got;
    Subscription staple = NotifyUnit::addObserver(
        [&](const Notification& n) { got.push_back(n.name + "=" + n.userInfo.stringFor("Paramater")); }, "Staple");
    Subscription finished =
        NotifyUnit::addObserver([&](const Notification& n) { got.push_back(n.name); }, "ValueChangFinished_Staple");
    NotifyUnit::postNotificationName("Staple", Dictionary{{"Paramater", "TopLeft"}});
    // Names match as a whole: ending "Staple" must leave "ValueChangFinished_Staple" alone, though
    // one name ends with the other. The post that follows is therefore heard by nobody.
    staple.cancel();
    NotifyUnit::postNotificationName("Staple");
    NotifyUnit::postNotificationName("ValueChangFinished_Staple");
    finished.cancel();
    NotifyUnit::postNotificationName("ValueChangFinished_Staple");
    EXPECT_EQ(got, (std::vector<std::string>{"Staple=TopLeft", "ValueChangFinished_Staple"}));
}
