#pragma once
// What the toolkit keeps on a view beside Qt's own state: its exact frame,
// its control size, its target and action. They live in one table keyed by
// the view rather than as dynamic properties: setting a dynamic property
// looks its name up in the class's meta-object and sends the object an
// event, which cost more than anything else the toolkit did to a control it
// made. An entry holds its view weakly, so a view made later at the address
// of a destroyed one starts with nothing; entries of destroyed views are
// swept as the table grows. GUI thread only, as the views are.
#include <QPointer>
#include <string>
#include <optional>

#include "foundation/Prefix.h"
#include "toolkit/Rect.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct ViewAttributes {
    std::optional<Rect> frame;
    // A frame keeper re-places the view's framed children when it is resized.
    bool keepsChildFrames = false;
    std::optional<int> controlSize;
    QPointer<QObject> target;
    std::optional<std::string> action;
    bool actionConnected = false;
};

class ViewAttributeTable {
public:
    // The attributes of a live object, or null when none were set.
    static ViewAttributes* find(const QObject* object);
    // The attributes of the object, made empty when it has none yet.
    static ViewAttributes& of(QObject* object);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
