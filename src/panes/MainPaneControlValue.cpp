/*
 * Translates between the state of a plain widget and the option value it stands for. Both entry
 * points find the kind of widget by trying casts in the same order, then hand over to a reader or
 * writer for that kind. Pop-ups, sliders and buttons find their option keywords in represented
 * objects and compare them as texts, while matrix cells are compared as values. A value without a
 * match leaves a pop-up, slider or matrix alone, but unchecks a button that carries a list.
 */
#include "panes/MainPaneControlValue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "options/Scramble.h"
#include "panes/controls/PPSPTextField.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/Slider.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Array;
using foundation::Value;

namespace {

// Brings booleans to the texts "True" and "False", so that a boolean in a list and the text of the
// same name compare equal.
std::string textOf(const Value& v) {
    if (v.isBool()) return v.boolRaw() ? "True" : "False";
    if (v.isString()) return *v.string();
    return v.description();
}

// The "optionKeywords" list the control carries; empty when it carries none.
const Array& optionKeywords(const QObject* control, Value& holder) {
    // The list is returned by reference, so the caller's holder keeps the represented object alive
    // while the list is in use.
    holder = toolkit::representedObject(control);
    return holder.dictionaryOr()["optionKeywords"].arrayOr();
}

// The index of the value in the list, -1 when it is not there.
long indexIn(const Array& list, const std::string& value) {
    // With duplicates in the list the first one counts.
    for (size_t i = 0; i < list.size(); ++i)
        if (textOf(list[i]) == value) return long(i);
    return -1;
}

Value readPopup(QComboBox* popup) {
    const int index = toolkit::indexOfSelectedItem(popup);
    // A negative index means that no item is selected, which reads as null.
    if (index < 0) return Value();
    return toolkit::itemRepresentedObject(popup, index).dictionaryOr()["optionKeyword"];
}

// Selects the first item whose keyword has this text; without one the selection stays.
void writePopup(QComboBox* popup, const std::string& value) {
    for (int i = 0; i < toolkit::numberOfItems(popup); ++i) {
        if (textOf(toolkit::itemRepresentedObject(popup, i).dictionaryOr()["optionKeyword"]) == value) {
            toolkit::selectItemAtIndex(popup, i);
            return;
        }
    }
}

// Slider positions run against the list: the last entry sits at position 0.
Value readSlider(toolkit::Slider* slider) {
    Value holder;
    const Array& list = optionKeywords(slider, holder);
    // With 4 entries, position 0 gives index 3 and position 3 gives index 0. Position 4 would give
    // -1, which reads as null, as does an empty list.
    const long index = long(list.size()) - slider->intValue() - 1;
    if (index < 0 || index >= long(list.size())) return Value();
    return list[size_t(index)];
}

void writeSlider(toolkit::Slider* slider, const std::string& value) {
    Value holder;
    const Array& list = optionKeywords(slider, holder);
    const long index = indexIn(list, value);
    // The inverse of readSlider: index 1 of 4 entries goes to position 2. A value that is not in
    // the list does not move the slider.
    if (index >= 0) slider->setDoubleValue(double(long(list.size()) - index - 1));
}

Value readButton(QAbstractButton* button) {
    Value holder;
    const Array& list = optionKeywords(button, holder);
    // The list is ordered off, on: a checked button reads as list[1]. With fewer than two entries
    // the button reads as a plain boolean.
    if (list.size() >= 2) return list[button->isChecked() ? 1 : 0];
    return Value(button->isChecked());
}

void writeButton(QAbstractButton* button, const Value& value) {
    Value holder;
    const Array& list = optionKeywords(button, holder);
    if (list.size() >= 2) {
        // Only an index above 0 checks the button. Index 0 is the off entry and -1 an unknown
        // value, so both uncheck it, and null does so without a lookup.
        button->setChecked(!value.isNull() && indexIn(list, textOf(value)) > 0);
        return;
    }
    button->setChecked(value.boolValue());
}

Value readMatrix(toolkit::RadioMatrix* matrix) {
    // A matrix without a selected cell reads as null.
    QRadioButton* cell = matrix->selectedCell();
    return cell ? toolkit::representedObject(cell) : Value();
}

void writeMatrix(toolkit::RadioMatrix* matrix, const Value& value) {
    // Goes row by row and stops at the first equal cell. The values are compared directly, not
    // through textOf, so their types may matter.
    for (int row = 0; row < matrix->numberOfRows(); ++row)
        for (int column = 0; column < matrix->numberOfColumns(); ++column)
            if (QRadioButton* cell = matrix->cellAt(row, column); cell && toolkit::representedObject(cell) == value) {
                matrix->selectCellAtRow(row, column);
                return;
            }
}

// A field whose characters are hidden holds a secret; it leaves the control only scrambled.
bool isSecure(const QLineEdit* field) {
    // Either sign is enough: the field's own secure flag, or the password echo mode, which a plain
    // line edit can have too.
    if (auto* own = qobject_cast<const PPSPTextField*>(field); own && own->isSecure()) return true;
    return field->echoMode() == QLineEdit::Password;
}

}  // namespace

Value MainPaneControlValue::read(QWidget* control) {
    if (!control) return Value();
    if (auto* popup = qobject_cast<QComboBox*>(control)) return readPopup(popup);
    if (auto* slider = qobject_cast<toolkit::Slider*>(control)) return readSlider(slider);
    if (auto* matrix = qobject_cast<toolkit::RadioMatrix*>(control)) return readMatrix(matrix);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return readButton(button);
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // Scrambled here so that callers do not receive the plain text of a secure field; write
        // expects the same scrambled form back.
        if (isSecure(field)) return Value(encryptString(scrambleKey(), field->text().toStdString()));
        return Value(field->text().toStdString());
    }
    return Value();
}

void MainPaneControlValue::write(QWidget* control, const Value& value) {
    if (!control) return;
    if (auto* popup = qobject_cast<QComboBox*>(control)) return writePopup(popup, textOf(value));
    if (auto* slider = qobject_cast<toolkit::Slider*>(control)) return writeSlider(slider, textOf(value));
    if (auto* matrix = qobject_cast<toolkit::RadioMatrix*>(control)) return writeMatrix(matrix, value);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return writeButton(button, value);
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // Uses the same key as read, so a text read from a secure field can be written back to
        // one.
        const std::string text = isSecure(field) ? decryptString(scrambleKey(), textOf(value)) : textOf(value);
        field->setText(QString::fromStdString(text));
    }
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
