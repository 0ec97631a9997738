/*
 * Connects a control's user signal to a member that is looked up by name on a target object.
 * setTargetAction records the target and action in the control's ViewAttributes and connects the
 * signal once. When it fires, sendAction reads both again and calls performAction, which finds the
 * member through Qt's meta-object. The tag functions keep an integer as a property and search the
 * widget tree for it.
 */
#include "toolkit/ActionTarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>

#include "foundation/Log.h"
#include "toolkit/DatePicker.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "toolkit/ViewAttributes.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

ActionTarget::~ActionTarget() = default;

std::string ActionTarget::memberOfAction(const std::string& action) {
    // Only one trailing colon is dropped: "okButton:" gives "okButton", and a name without a colon
    // is returned unchanged.
    if (!action.empty() && action.back() == ':') return action.substr(0, action.size() - 1);
    return action;
}

namespace {

// The target's invokable member of the action, taking the sender; -1 when it has none.
int methodIndexOf(const QObject* target, const std::string& action) {
    const std::string member = ActionTarget::memberOfAction(action);
    if (!target || member.empty()) return -1;
    // indexOfMethod matches the full normalized signature, so "okButton:" is looked up as
    // "okButton(QObject*)". A member that takes another parameter type, even QWidget*, is not
    // found.
    const QByteArray signature = QMetaObject::normalizedSignature((member + "(QObject*)").c_str());
    return target->metaObject()->indexOfMethod(signature.constData());
}

}  // namespace

bool ActionTarget::performAction(const std::string& action, QObject* sender) {
    // ActionTarget is not itself a QObject, so this casts across to the other base of the concrete
    // class. A class without that base gives null, which methodIndexOf turns into -1.
    auto* self = dynamic_cast<QObject*>(this);
    if (methodIndexOf(self, action) < 0) return false;
    const std::string member = memberOfAction(action);
    // The direct connection runs the member before this returns. The result says only that the
    // call was made, not how the operation went.
    return QMetaObject::invokeMethod(self, member.c_str(), Qt::DirectConnection, Q_ARG(QObject*, sender));
}

bool ActionTarget::respondsToAction(const std::string& action) const {
    return methodIndexOf(dynamic_cast<const QObject*>(this), action) >= 0;
}

namespace {

// A control given no action by setTargetAction may carry one as this string
// property, as interface files and hosts' own controls do.
constexpr const char* kActionProperty = "action";
constexpr const char* kTagProperty = "tag";

// Connects the control's user signal to sendAction once; the target and the
// action are read when the signal fires, so they can be replaced later.
void connectUserSignal(QWidget* control, ViewAttributes& attributes) {
    // Without this flag, a second setTargetAction would connect again and one click would perform
    // the action twice.
    if (attributes.actionConnected) return;
    attributes.actionConnected = true;
    QPointer<QWidget> c(control);
    auto fire = [c] {
        if (c) sendAction(c);
    };
    // The first matching type decides the signal. A control of none of these types gets no
    // connection, so its action runs only through an explicit sendAction. For combo boxes,
    // activated fires on the user's choice and not when code changes the index.
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::clicked, b, fire);
    else if (auto* p = qobject_cast<QComboBox*>(control))
        QObject::connect(p, qOverload<int>(&QComboBox::activated), p, fire);
    else if (auto* f = qobject_cast<QLineEdit*>(control))
        QObject::connect(f, &QLineEdit::returnPressed, f, fire);
    else if (auto* s = qobject_cast<Slider*>(control))
        QObject::connect(s, &Slider::moved, s, fire);
    else if (auto* st = qobject_cast<Stepper*>(control))
        QObject::connect(st, &Stepper::stepped, st, fire);
    else if (auto* d = qobject_cast<DatePicker*>(control))
        QObject::connect(d, &DatePicker::picked, d, fire);
    else if (auto* m = qobject_cast<RadioMatrix*>(control))
        QObject::connect(m, &RadioMatrix::cellActivated, m, fire);
}

}  // namespace

void setTargetAction(QWidget* control, ActionTarget* target, const std::string& action) {
    if (!control) return;
    auto* object = dynamic_cast<QObject*>(target);
    // A null target passes this check and clears the stored one. A refused target returns before
    // the attributes are touched.
    if (target && !object) {
        foundation::log("### " + action + ": the target is not a QObject; the control keeps no target");
        return;
    }
    ViewAttributes& a = ViewAttributeTable::of(control);
    a.target = object;
    a.action = action;
    connectUserSignal(control, a);
}

ActionTarget* targetOf(const QWidget* control) {
    const ViewAttributes* a = ViewAttributeTable::find(control);
    // Null once the target is gone.
    return a ? dynamic_cast<ActionTarget*>(a->target.data()) : nullptr;
}

std::string actionOf(const QWidget* control) {
    if (!control) return {};
    const ViewAttributes* a = ViewAttributeTable::find(control);
    // An action that was set wins over the property even when it is empty, so setting "" makes
    // sendAction return false instead of falling back to the property.
    if (a && a->action) return *a->action;
    return control->property(kActionProperty).toString().toStdString();
}

bool sendAction(QWidget* control) {
    ActionTarget* target = targetOf(control);
    std::string action = actionOf(control);
    // The property can supply only the name: a control without a stored target gets false here.
    if (!target || action.empty()) return false;
    return target->performAction(action, control);
}

void setTag(QObject* object, int tag) {
    if (object) object->setProperty(kTagProperty, tag);
}

int tagOf(const QObject* object) { return object ? object->property(kTagProperty).toInt() : 0; }

QWidget* viewWithTag(QWidget* root, int tag) {
    if (!root) return nullptr;
    // Untagged objects read as 0, so a search for tag 0 returns the root itself when it has no
    // tag.
    if (tagOf(root) == tag) return root;
    // Each child's whole subtree is searched before its next sibling. Children that are not
    // widgets, such as layouts, are skipped.
    for (QObject* c : root->children()) {
        if (auto* w = qobject_cast<QWidget*>(c))
            if (QWidget* found = viewWithTag(w, tag)) return found;
    }
    return nullptr;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
