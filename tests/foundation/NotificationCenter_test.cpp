#include <gtest/gtest.h>

#include "foundation/NotificationCenter.h"
#include "panes/controls/NotifyUnit.h"

using namespace foundation;
using ppde::NotifyUnit;

TEST(NotificationCenter, NestedPostsFinishBeforeTheOuterPostGoesOn) {
    NotificationCenter c;
    std::vector<std::string> order;
    int a = 0, b = 0;
    c.addObserver(&a, "outer", [&](const Notification&) {
        order.push_back("outer-1 start");
        c.post("inner");
        order.push_back("outer-1 end");
    });
    c.addObserver(&b, "outer", [&](const Notification&) { order.push_back("outer-2"); });
    c.addObserver(&b, "inner", [&](const Notification&) { order.push_back("inner"); });
    c.post("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"outer-1 start", "inner", "outer-1 end", "outer-2"}));
}

TEST(NotificationCenter, RemovingDuringDeliveryIsSafe) {
    NotificationCenter c;
    int self = 0, other = 0, calls = 0;
    c.addObserver(&self, "n", [&](const Notification&) {
        ++calls;
        c.removeObserver(&self);
        c.removeObserver(&other, "n");
    });
    c.addObserver(&other, "n", [&](const Notification&) { ADD_FAILURE() << "removed observer was called"; });
    c.post("n");
    c.post("n");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, SameNameTwiceIsOneRegistrationAndSendersFilter) {
    NotificationCenter c;
    int obs = 0, calls = 0, sender = 0, stranger = 0;
    c.addObserver(&obs, "n", [&](const Notification&) { ++calls; });
    c.addObserver(&obs, "n", [&](const Notification&) { ++calls; });
    c.post("n");
    EXPECT_EQ(calls, 1);

    int filtered = 0;
    c.addObserver(&filtered, "s", [&](const Notification& n) { EXPECT_EQ(n.object, &sender); }, &sender);
    c.post("s", &stranger);
    c.post("s", &sender);
    c.post("nobody listens");
}

TEST(NotifyUnit, RemoveByNameKeepsOtherNamesAndCarriesUserInfo) {
    int obs = 0;
    std::vector<std::string> got;
    NotifyUnit::addObserver(&obs, [&](const Notification& n) { got.push_back(n.name + "=" + n.userInfo.stringFor("Paramater")); }, "Staple");
    NotifyUnit::addObserver(&obs, [&](const Notification& n) { got.push_back(n.name); }, "ValueChangFinished_Staple");
    NotifyUnit::postNotificationName("Staple", Dictionary{{"Paramater", "TopLeft"}});
    NotifyUnit::removeObserver(&obs, "Staple");
    NotifyUnit::postNotificationName("Staple");
    NotifyUnit::postNotificationName("ValueChangFinished_Staple");
    NotifyUnit::removeObserver(&obs);
    NotifyUnit::postNotificationName("ValueChangFinished_Staple");
    EXPECT_EQ(got, (std::vector<std::string>{"Staple=TopLeft", "ValueChangFinished_Staple"}));
}
