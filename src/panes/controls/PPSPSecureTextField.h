#pragma once
// The twin of PPSPTextField with hidden characters, for secret option texts.
// It filters numbers without the maximum, leading-zero and ASCII tests, knows
// no decimal comma and accepts every edit of a text.
#include "panes/controls/PPSPTextField.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PPSPSecureTextField : public PPSPTextField {
    Q_OBJECT
public:
    explicit PPSPSecureTextField(QWidget* parent = nullptr);

    void setKeyword(const std::string& keyword) override;
    void setDoubleValue(double v) override;
    bool isEurope() const override { return false; }
    bool acceptsEdit(const std::string& newText) const override;
    bool passesNumberTest(const std::string& text) const override;
    bool isSecure() const override { return true; }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
