#include "panes/controls/MailAddressTextField.h"

#include "foundation/LocalizedString.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {
toolkit::ViewClassRegistration registerMail("MailAddressTextField",
                                            [](QWidget* parent) { return new MailAddressTextField(parent); });
}  // namespace

std::string MailAddressFieldEditor::emptyMessage(const QLineEdit*) const {
    return BSLocalizedString("Enter a valid E-mail address.").value_or("Enter a valid E-mail address.");
}

MailAddressTextField::MailAddressTextField(QWidget* parent) : NoEmptyTextField(parent, new MailAddressFieldEditor) {}

MailAddressTextField::~MailAddressTextField() = default;

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
