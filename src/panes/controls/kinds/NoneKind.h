#pragma once
// A description without a known control type: labels and icons only.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class NoneKind : public ControlKind {
public:
    bool hasInputControl() const override { return false; }
    double height(const ControlDescription& d, int32_t labelLines) const override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
