#pragma once
// A description without a known control type: labels and icons only.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class NoneKind : public ControlKind {
public:
    // Labels and icons only: nothing the views show changes.
    bool defersViews() const override { return true; }
    bool hasInputControl() const override { return false; }
    double height(const ControlDescription& d, int32_t labelLines) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
