#pragma once
// A text field, plain or secure, with an optional button beside it.
#include "panes/controls/kinds/ControlKind.h"

class QString;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class TextFieldKind : public ControlKind {
public:
    explicit TextFieldKind(bool secure = false) : secure_(secure) {}

    // The height of a field row: the title row above it, and the group's title row.
    static double fieldHeight(const ControlDescription& d);
    // The field is built, or waits to be (then its text is kept in `parts.shown`).
    static bool hasField(const ControlParts& parts);
    static QString fieldText(const ControlParts& parts);
    // Shows the text as the option's value (an edit that ends with another text is announced).
    static void showFieldText(ControlParts& parts, const QString& text);

    double height(const ControlDescription& d, int32_t labelLines) const override;
    void build(PPSPUI& control, ControlParts& parts, const ControlLayout& g) const override;
    void initShown(const PPSPUI& control, ControlParts& parts) const override;
    bool buildHidesInput(const ControlDescription& d) const override;
    bool hasTextField() const override { return true; }
    void readValue(PPSPUI& control, const ControlParts& parts) const override;
    void showValue(PPSPUI& control, ControlParts& parts, const std::string& shown) const override;
    std::optional<std::string> selectedOptionText(const PPSPUI& control, const ControlParts& parts) const override;
    bool holdsSecret() const override { return secure_; }

private:
    bool secure_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
