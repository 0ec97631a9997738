#pragma once
// A no-empty text field for mail addresses: leaving it empty asks for a valid
// address ("Enter a valid E-mail address.").
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "panes/controls/NoEmptyTextField.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT MailAddressFieldEditor : public NoEmptyFieldEditor {
public:
    std::string emptyMessage(const QLineEdit* field) const override;
};

class PPDE_EXPORT MailAddressTextField : public NoEmptyTextField {
    Q_OBJECT
public:
    explicit MailAddressTextField(QWidget* parent = nullptr);
    ~MailAddressTextField() override;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
