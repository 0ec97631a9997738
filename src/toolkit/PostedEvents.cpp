#include "toolkit/PostedEvents.h"

#include <QCoreApplication>
#include <QEvent>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

void deliverPostedLayoutRequests() {
    if (!QCoreApplication::instance()) return;
    // A polish request polishes the widget, which posts a ChildPolished to
    // its parent; a polished widget may ask for its layout.
    for (QEvent::Type type : {QEvent::PolishRequest, QEvent::Polish, QEvent::ChildPolished, QEvent::LayoutRequest})
        QCoreApplication::sendPostedEvents(nullptr, type);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
