#pragma once
// A text field that refuses to be left empty. It owns its field editor,
// which the window controller makes the field's editor: when the user leaves
// the field while its window is shown and the text is empty, a sheet asks for
// the text ("Enter the %@." with the field's title) and the focus stays.
// The field editor sits in front of the field's delegate (a formatter, for
// instance) and passes everything else on to it.
#include <string>

#include <QLineEdit>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "toolkit/TextFieldDelegate.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT NoEmptyFieldEditor : public toolkit::TextFieldDelegate {
public:
    NoEmptyFieldEditor() = default;
    ~NoEmptyFieldEditor() override;

    // Puts the editor in front of the field's delegate (once).
    void attach(QLineEdit* field);
    bool isAttached() const { return attached_; }
    toolkit::TextFieldDelegate* nextDelegate() const { return next_; }

    void controlTextDidBeginEditing(QLineEdit* field) override;
    void controlTextDidChange(QLineEdit* field) override;
    bool controlTextShouldEndEditing(QLineEdit* field) override;
    void controlTextDidEndEditing(QLineEdit* field) override;

    // The sheet's text for the field.
    virtual std::string emptyMessage(const QLineEdit* field) const;
    // The field's title: the "title" of its represented information, else "--".
    static std::string titleOf(const QLineEdit* field);

private:
    toolkit::TextFieldDelegate* next_ = nullptr;
    bool attached_ = false;
};

class PPDE_EXPORT NoEmptyTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit NoEmptyTextField(QWidget* parent = nullptr);
    ~NoEmptyTextField() override;

    NoEmptyFieldEditor* fieldEditor() const { return editor_; }

protected:
    // For the subclasses that bring an editor of their own.
    NoEmptyTextField(QWidget* parent, NoEmptyFieldEditor* editor);

private:
    NoEmptyFieldEditor* editor_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
