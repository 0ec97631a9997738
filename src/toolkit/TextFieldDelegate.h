#pragma once
// Text-field delegates and formatters. A delegate is told when editing begins,
// on every change of the text and when the user leaves the field (it may refuse,
// and the field then keeps the focus). A formatter turns the field's text into
// its object value and back.
#include <memory>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QLineEdit;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

class PPDE_EXPORT TextFieldDelegate {
public:
    virtual ~TextFieldDelegate();
    virtual void controlTextDidBeginEditing(QLineEdit* field) {}
    virtual void controlTextDidChange(QLineEdit* field) {}
    // False keeps the focus in the field.
    virtual bool controlTextShouldEndEditing(QLineEdit* field) { return true; }
    virtual void controlTextDidEndEditing(QLineEdit* field) {}
};

class PPDE_EXPORT Formatter {
public:
    virtual ~Formatter();
    // The text shown for an object value.
    virtual std::string stringForObjectValue(const foundation::Value& value) const = 0;
    // The object value of a text; false when `value` is missing or the text has none.
    virtual bool getObjectValue(foundation::Value* value, const std::string& text, std::string* error) const = 0;
};

// The delegate is not owned. Changes made by the user (typing, pasting,
// deleting) reach controlTextDidChange; changes made with setText do not.
PPDE_EXPORT void setTextFieldDelegate(QLineEdit* field, TextFieldDelegate* delegate);
PPDE_EXPORT TextFieldDelegate* textFieldDelegate(const QLineEdit* field);

// The field owns its formatter.
PPDE_EXPORT void setFormatter(QLineEdit* field, std::shared_ptr<Formatter> formatter);
PPDE_EXPORT Formatter* formatterOf(const QLineEdit* field);
// The object value of the field's text through its formatter (the text itself without one).
PPDE_EXPORT foundation::Value objectValue(const QLineEdit* field);
// Shows the value through the formatter (its description without one).
PPDE_EXPORT void setObjectValue(QLineEdit* field, const foundation::Value& value);

// The text the field held when the current editing session began (its
// first user change); delegates read it in controlTextDidBeginEditing.
PPDE_EXPORT std::string textBeforeEditing(const QLineEdit* field);

// Ends editing of the field as leaving it does: asks the delegate, and on yes
// tells it editing ended. Answers whether editing ended.
PPDE_EXPORT bool endEditing(QLineEdit* field);

// What a user does. Each goes through the field's validator and delegate as
// typing does: the text is inserted at the cursor, replacing the selection.
PPDE_EXPORT void userType(QLineEdit* field, const std::string& text);
// Replaces the selection with the text as one change (a paste).
PPDE_EXPORT void userPaste(QLineEdit* field, const std::string& text);
// Selects all and deletes it.
PPDE_EXPORT void userClear(QLineEdit* field);
// Gives the field the focus, as clicking into it does.
PPDE_EXPORT void userFocus(QLineEdit* field);
// Leaves the field (as the Tab key does); answers whether the field let go.
PPDE_EXPORT bool userLeave(QLineEdit* field);
// Presses Return in the field.
PPDE_EXPORT void userPressReturn(QLineEdit* field);
// Clicks into the field, replaces its text by typing, and leaves it: true
// when the field took every keystroke and let go.
PPDE_EXPORT bool userEnterText(QLineEdit* field, const std::string& text);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
