/*
 * Stores a value on a QObject as a dynamic property, so it goes away with the object and needs no
 * table of its own.
 */
#include "toolkit/RepresentedObject.h"

#include <QObject>
#include <QVariant>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
constexpr const char* kRepresentedProperty = "ppdeRepresentedObject";
}

void setRepresentedObject(QObject* object, const foundation::Value& value) {
    if (object) object->setProperty(kRepresentedProperty, QVariant::fromValue(value));
}

foundation::Value representedObject(const QObject* object) {
    if (!object) return {};
    // A property that was never set reads as an invalid QVariant, which cannot convert and so
    // yields a default Value.
    QVariant v = object->property(kRepresentedProperty);
    return v.canConvert<foundation::Value>() ? v.value<foundation::Value>() : foundation::Value();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
