// Controls perform their named action on the target's invokable member of
// that name, and hold the target weakly.
#include <gtest/gtest.h>

#include <QObject>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"

namespace {

using namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit;

class Target : public QObject, public ActionTarget {
    Q_OBJECT

public:
    Q_INVOKABLE void okButton(QObject* sender) { performed.push_back(sender); }
    // Has the signature and body of okButton, but without Q_INVOKABLE moc does not register it, so
    // a lookup by name cannot find it.
    void notAnAction(QObject* sender) { performed.push_back(sender); }
    std::vector<QObject*> performed;
};

TEST(ActionTarget, PerformsTheInvokableMemberTheActionNames) {
    Target target;
    QPushButton button;
    // known is the answer expected of both respondsToAction and performAction; a bare colon and an
    // empty string name no member.
    struct Case {
        const char* action;
        bool known;
    } cases[] = {
        {"okButton:", true},  {"okButton", true},  // the selector colon is optional
        {"notAnAction:", false}, {"cancelButton:", false}, {":", false}, {"", false},
    };
    for (const auto& c : cases) {
        target.performed.clear();
        EXPECT_EQ(target.respondsToAction(c.action), c.known) << c.action;
        EXPECT_EQ(target.performAction(c.action, &button), c.known) << c.action;
        // Comparing the whole list also catches an action performed twice or with another sender.
        EXPECT_EQ(target.performed, c.known ? std::vector<QObject*>{&button} : std::vector<QObject*>{}) << c.action;
    }
}

TEST(ActionTarget, AControlWhoseTargetIsGoneDoesNothing) {
    QPushButton button;
    button.show();
    auto target = std::make_unique<Target>();
    // The button is given a plain pointer while the unique_ptr keeps ownership, so the reset below
    // destroys the target with the button still set up to use it.
    setTargetAction(&button, target.get(), "okButton:");
    EXPECT_EQ(targetOf(&button), target.get());
    EXPECT_TRUE(userClick(&button));
    EXPECT_EQ(target->performed, std::vector<QObject*>{&button});

    target.reset();
    EXPECT_EQ(targetOf(&button), nullptr);
    EXPECT_FALSE(sendAction(&button));
    userClick(&button);  // must not reach the deleted target
}

}  // namespace

#include "ActionTarget_test.moc"
