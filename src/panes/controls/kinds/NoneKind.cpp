#include "panes/controls/kinds/NoneKind.h"

#include "panes/controls/kinds/TextFieldKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// Readers of a value test the type text by prefix, so an unknown "TextField..."
// type is given a field's height although nothing is built for it.
double NoneKind::height(const ControlDescription& d, int32_t) const {
    return isTextFieldType(d.controlTypeText()) ? TextFieldKind::fieldHeight(d) : 0;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
