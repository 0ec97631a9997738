#include "toolkit/UserInput.h"

#include "foundation/NumberText.h"
#include "foundation/SecretText.h"

#include <cmath>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panes/controls/ControlDescription.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/DatePicker.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Slider.h"
#include "toolkit/TextFieldDelegate.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

using foundation::Error;
using foundation::Result;

namespace {

Error offersNo(PPSPUI* c, const std::string& value) { return Error{c->mainKeyword() + " offers no \"" + value + "\""}; }
Error disabled(PPSPUI* c) { return Error{c->mainKeyword() + " is disabled"}; }
Error hidden(PPSPUI* c) { return Error{c->mainKeyword() + " is hidden"}; }

// The row of the choice with that keyword, else of the choice shown with that title.
int choiceRow(PPSPUI* c, const std::string& value, const std::vector<std::string>& shownTitles) {
    const auto& choices = c->description().choices();
    for (size_t i = 0; i < choices.size(); ++i)
        if (!choices[i].separator && choices[i].choice == value) return int(i);
    for (size_t i = 0; i < shownTitles.size() && i < choices.size(); ++i)
        if (!choices[i].separator && shownTitles[i] == value) return int(i);
    return -1;
}

Result<bool> choosePopupItem(PPSPUI* c, const std::string& value) {
    QComboBox* popup = c->popupButton();
    if (popup->isHidden()) return hidden(c);
    if (!popup->isEnabled()) return disabled(c);
    // Items stand for their keywords; a run-time item list brings its own.
    int index = -1;
    const foundation::Value keyword(value);
    for (int i = 0; i < numberOfItems(popup) && index < 0; ++i)
        if (!isSeparatorItem(popup, i) && itemRepresentedObject(popup, i) == keyword) index = i;
    for (int i = 0; i < numberOfItems(popup) && index < 0; ++i)
        if (!isSeparatorItem(popup, i) && itemTitle(popup, i) == value) index = i;
    if (index < 0) return offersNo(c, value);
    if (!userSelectItem(popup, index)) return Error{c->mainKeyword() + ": \"" + value + "\" cannot be chosen now"};
    return true;
}

Result<bool> clickRadioRow(PPSPUI* c, const std::string& value) {
    RadioMatrix* matrix = c->radioButtonMatrix();
    if (matrix->isHidden()) return hidden(c);
    std::vector<std::string> titles;
    for (int row = 0; row < matrix->numberOfRows(); ++row) titles.push_back(matrix->cellTitle(row));
    const int row = choiceRow(c, value, titles);
    if (row < 0 || row >= matrix->numberOfRows()) return offersNo(c, value);
    if (!matrix->userClickCell(row)) return disabled(c);
    return true;
}

// The first choice is the checked state, the second the unchecked one.
Result<bool> clickCheckBox(PPSPUI* c, const std::string& value) {
    const auto& choices = c->description().choices();
    int wanted = -1;
    if (choices.size() >= 2) wanted = value == choices[0].choice ? 1 : value == choices[1].choice ? 0 : -1;
    if (wanted < 0) return offersNo(c, value);
    if (c->checkbox()->isHidden()) return hidden(c);
    if (c->checkBoxState() == wanted) return true;  // already so: a person would not click
    if (!userClick(c->checkbox())) return disabled(c);
    return true;
}

// What typing into a field came to.
struct Typed {
    bool taken = false;      // the field shows what was typed
    std::string shown;       // what it showed instead (it is then put back)
    bool left = false;       // the field let go of the focus
};

// Selects the field's text, types the new one key by key through the field's
// filter, then leaves the field so that its end-of-editing checks run. When
// the filter refused keystrokes a person would see it and undo the edit.
Typed typeAndLeave(QLineEdit* field, const std::string& typed) {
    const QString before = field->text();
    userFocus(field);
    userClear(field);
    userType(field, typed);
    Typed out;
    out.taken = field->text().toStdString() == typed;
    if (!out.taken) {
        out.shown = field->text().toStdString();
        field->setText(before);
    }
    out.left = userLeave(field);
    return out;
}

Result<bool> typeIntoField(PPSPUI* c, const std::string& value) {
    PPSPTextField* field = c->text();
    if (field->isHidden()) return hidden(c);
    if (!field->isEnabled() || field->isReadOnly()) return disabled(c);
    std::string typed = value;
    const bool number = isNumericFieldType(c->description().controlTypeText());
    if (number && field->isEurope())
        for (char& ch : typed)
            if (ch == '.') ch = ',';
    // Leaving the field can show a modal message, while which the control can
    // be destroyed: what the errors name is taken before.
    const std::string keyword = c->mainKeyword();
    const bool secure = c->isSecure();
    const Typed result = typeAndLeave(field, typed);
    if (!result.taken) {
        // A secure field's texts are secrets: the error tells their lengths only.
        if (secure)
            return Error{keyword + " does not take " + foundation::secretInWords(value) + " (typing it gives " +
                         foundation::secretInWords(result.shown) + ")"};
        return Error{keyword + " does not take \"" + value + "\" (typing it gives \"" + result.shown + "\")"};
    }
    if (!result.left)
        return Error{keyword + " keeps the focus: " +
                     (secure ? foundation::secretInWords(value) : "\"" + value + "\"") + " is not accepted"};
    return true;
}

Result<bool> moveSlider(PPSPUI* c, const std::string& value) {
    Slider* slider = c->slider();
    if (slider->isHidden()) return hidden(c);
    if (!slider->isEnabled()) return disabled(c);
    double position = 0;
    if (c->description().hasChoices()) {
        std::vector<std::string> titles;
        for (auto* label : c->sliderLavelTextArray()) titles.push_back(label->text().trimmed().toStdString());
        const int row = choiceRow(c, value, titles);
        if (row < 0) return offersNo(c, value);
        position = row;
    } else {
        auto n = foundation::decimalNumber(value);
        if (!n) return offersNo(c, value);
        position = *n;
    }
    slider->userMoveTo(position);
    return true;
}

// Dates are picked in the first picker (the date field); the control keeps the others in step.
Result<bool> pickDate(PPSPUI* c, const std::string& value) {
    DatePicker* picker = c->datePickers().front();
    if (picker->isHidden()) return hidden(c);
    if (!picker->isEnabled()) return disabled(c);
    foundation::Date date;
    if (value.rfind("now", 0) == 0 && (value.size() == 3 || foundation::decimalNumber(value.substr(3)))) {
        date = dateFromDateForm(value);
    } else if (auto seconds = foundation::decimalNumber(value)) {
        date = {*seconds};
    } else {
        return offersNo(c, value);
    }
    picker->userPick(date);
    return true;
}

}  // namespace

Result<bool> UserInput::set(PPSPUI* c, const std::string& value) {
    if (!c) return Error{"no control"};
    if (c->popupButton()) return choosePopupItem(c, value);
    if (c->radioButtonMatrix()) return clickRadioRow(c, value);
    if (c->checkbox()) return clickCheckBox(c, value);
    if (c->text()) return typeIntoField(c, value);
    if (c->slider()) return moveSlider(c, value);
    if (!c->datePickers().empty()) return pickDate(c, value);
    return Error{c->mainKeyword() + " has no control a person could change"};
}

bool UserInput::isSameValue(const PPSPUI* c, const std::string& given, const std::string& held) {
    if (given == held) return true;
    if (!c) return false;
    const bool numeric = isNumericFieldType(c->description().controlTypeText()) ||
                         (c->slider() && !c->description().hasChoices());
    if (!numeric) return false;
    auto a = foundation::decimalNumber(given), b = foundation::decimalNumber(held);
    return a && b && *a == *b;
}

Result<bool> UserInput::typeText(QLineEdit* field, const std::string& text, const std::string& what) {
    if (!field) return Error{"there is no " + what + " field"};
    if (field->isHidden()) return Error{"the " + what + " field is hidden"};
    if (!field->isEnabled() || field->isReadOnly()) return Error{"the " + what + " field is disabled"};
    const Typed result = typeAndLeave(field, text);
    if (!result.taken)
        return Error{"the " + what + " field does not take \"" + text + "\" (typing it gives \"" + result.shown + "\")"};
    if (!result.left) return Error{"the " + what + " field keeps the focus: \"" + text + "\" is not accepted"};
    return true;
}

Result<bool> UserInput::pressButton(PPSPUI* c) {
    if (!c) return Error{"no control"};
    if (!c->button()) return Error{c->mainKeyword() + " has no button"};
    if (!userClick(c->button())) return disabled(c);
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
