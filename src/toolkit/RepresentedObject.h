#pragma once
// Represented objects: a value carried by a control, a cell or a popup item.
#include <QMetaType>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QObject;

Q_DECLARE_METATYPE(ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation::Value)

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

PPDE_EXPORT void setRepresentedObject(QObject* object, const foundation::Value& value);
// The value set on the object, or null.
PPDE_EXPORT foundation::Value representedObject(const QObject* object);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
