#include "panes/controls/NoEmptyTextField.h"

#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "toolkit/Presenter.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {
toolkit::ViewClassRegistration registerNoEmpty("NoEmptyTextField",
                                               [](QWidget* parent) { return new NoEmptyTextField(parent); });
}  // namespace

NoEmptyFieldEditor::~NoEmptyFieldEditor() = default;

void NoEmptyFieldEditor::attach(QLineEdit* field) {
    if (attached_ || !field) return;
    next_ = toolkit::textFieldDelegate(field);
    if (next_ == this) next_ = nullptr;
    toolkit::setTextFieldDelegate(field, this);
    attached_ = true;
}

void NoEmptyFieldEditor::controlTextDidBeginEditing(QLineEdit* field) {
    if (next_) next_->controlTextDidBeginEditing(field);
}

void NoEmptyFieldEditor::controlTextDidChange(QLineEdit* field) {
    if (next_) next_->controlTextDidChange(field);
}

void NoEmptyFieldEditor::controlTextDidEndEditing(QLineEdit* field) {
    if (next_) next_->controlTextDidEndEditing(field);
}

std::string NoEmptyFieldEditor::titleOf(const QLineEdit* field) {
    const std::string title = toolkit::representedObject(field).dictionaryOr().stringFor("title");
    return title.empty() ? "--" : title;
}

std::string NoEmptyFieldEditor::emptyMessage(const QLineEdit* field) const {
    return foundation::formatText(BSLocalizedString("Enter the %@.").value_or("Enter the %@."), {titleOf(field)});
}

bool NoEmptyFieldEditor::controlTextShouldEndEditing(QLineEdit* field) {
    QWidget* window = field->window();
    if (window && window->isVisible() && field->text().isEmpty()) {
        toolkit::Alert alert;
        alert.messageText = emptyMessage(field);
        toolkit::presenter().beginAlertSheet(alert, window, {});
        return false;
    }
    return next_ ? next_->controlTextShouldEndEditing(field) : true;
}

NoEmptyTextField::NoEmptyTextField(QWidget* parent) : NoEmptyTextField(parent, new NoEmptyFieldEditor) {}

NoEmptyTextField::NoEmptyTextField(QWidget* parent, NoEmptyFieldEditor* editor) : QLineEdit(parent), editor_(editor) {}

NoEmptyTextField::~NoEmptyTextField() {
    if (toolkit::textFieldDelegate(this) == editor_) toolkit::setTextFieldDelegate(this, editor_->nextDelegate());
    delete editor_;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
