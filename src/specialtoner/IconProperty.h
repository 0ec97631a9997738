#pragma once
// What an iconed cell asks for the swatch colour of its text.
#include <QColor>
#include <QString>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class IconProperty {
public:
    virtual ~IconProperty() = default;
    // The colour of the swatch drawn before the text; an invalid colour for none.
    virtual QColor iconColorWithString(const QString& text) const = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
