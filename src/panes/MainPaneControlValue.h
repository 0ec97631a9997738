#pragma once
// Values of the main pane's own controls (those that are not option views):
// popups whose items carry {"optionKeyword": ...}, sliders and check boxes
// that carry {"optionKeywords": [...]}, radio matrices whose cells carry their
// value, and text fields (secure ones hand out and take scrambled texts).
#include <QWidget>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class MainPaneControlValue {
public:
    // The option value the control shows; null when it shows none.
    static foundation::Value read(QWidget* control);
    // Shows the option value; a value the control does not know leaves it as it is.
    static void write(QWidget* control, const foundation::Value& value);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
