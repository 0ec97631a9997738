#pragma once
// A text field, plain or secure, with an optional button beside it.
#include "panes/controls/kinds/ControlKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class TextFieldKind : public ControlKind {
public:
    explicit TextFieldKind(bool secure = false) : secure_(secure) {}

    // The height of a field row: the title row above it, and the group's title row.
    static double fieldHeight(const ControlDescription& d);

    double height(const ControlDescription& d, int32_t labelLines) const override;
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;
    bool holdsSecret() const override { return secure_; }

private:
    bool secure_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
