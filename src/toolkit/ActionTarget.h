#pragma once
// Named actions with targets: a control carries the name of an operation and
// the object that performs it. Interface files name actions as selectors
// ("okButton:"); a target performs one through its Q_INVOKABLE member of that
// name taking the sender (`Q_INVOKABLE void okButton(QObject* sender)`), so
// no target keeps a table of names of its own. Every target is a QObject,
// and a control holds it weakly: once the target is gone, the control's
// action does nothing.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QObject;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT ActionTarget {
public:
    virtual ~ActionTarget();
    // Runs the named operation for the sender; false when the target has none of that name.
    virtual bool performAction(const std::string& action, QObject* sender);
    virtual bool respondsToAction(const std::string& action) const;

    // The member an action names: the selector without its colon.
    static std::string memberOfAction(const std::string& action);
};

// Gives the control its target and action. The control's user signal (a click,
// an item chosen, a slider or stepper moved, Return in a field, a date picked,
// a radio cell chosen) then performs the action on the target. Setting another
// target or action replaces the previous one. A target that is not a
// QObject is refused (logged): it could not be held weakly.
PPDE_EXPORT void setTargetAction(QWidget* control, ActionTarget* target, const std::string& action);
PPDE_EXPORT ActionTarget* targetOf(const QWidget* control);
PPDE_EXPORT std::string actionOf(const QWidget* control);
// Performs the control's action now, as the control does when the user acts on it.
// False when it has no target or the target does not know the action.
PPDE_EXPORT bool sendAction(QWidget* control);

// Tags: an integer on any object (0 when none was set).
PPDE_EXPORT void setTag(QObject* object, int tag);
PPDE_EXPORT int tagOf(const QObject* object);
// The first descendant of `root` (or root itself) with the tag, depth first.
PPDE_EXPORT QWidget* viewWithTag(QWidget* root, int tag);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
