/*
 * Guards a line edit at three points: the validator judges an edit before Qt applies it, the
 * change handler puts back the old text if an unacceptable one got in anyway, and the leave check
 * asks for the minimum length. The first two share acceptsText(), and remember() keeps the last
 * accepted text with its cursor and selection. install() has to run first, because it ties the
 * formatter, delegate and validator to the field. Conversion to and from the stored value is
 * separate and uses the escape rules when escaping is on.
 */
#include "panes/controls/TextFormatter.h"

#include <QLineEdit>
#include <QValidator>

#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "foundation/TextEncoding.h"
#include "toolkit/Presenter.h"
#include "toolkit/RepresentedObject.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Asks the formatter before Qt applies a user edit.
class FormatterValidator : public QValidator {
public:
    // The field is the validator's parent and deletes it. The formatter is held by a plain
    // pointer, so it has to live as long as the field can still ask the validator.
    FormatterValidator(QLineEdit* field, TextFormatter* formatter) : QValidator(field), formatter_(formatter) {}
    State validate(QString& input, int&) const override {
        if (formatter_->acceptsText(input.toStdString())) return Acceptable;
        toolkit::presenter().beep();
        return Invalid;
    }

private:
    TextFormatter* formatter_;
};

}  // namespace

std::string panelLocalized(const std::string& key) { return BSLocalizedString(key).value_or(key); }

TextFormatter::TextFormatter(LengthMeasure measure, uint32_t minimum, uint32_t maximum)
    : measure_(measure), minimum_(minimum), maximum_(maximum) {}

size_t TextFormatter::lengthOf(const std::string& text) const {
    if (measure_ == LengthMeasure::Characters) return foundation::utf16Length(text);
    return foundation::lossyByteLength(text, foundation::Preferences::defaultCStringEncoding());
}

void TextFormatter::install(QLineEdit* field, const std::shared_ptr<TextFormatter>& formatter) {
    if (!field || !formatter) return;
    toolkit::setFormatter(field, formatter);
    toolkit::setTextFieldDelegate(field, formatter.get());
    field->setValidator(new FormatterValidator(field, formatter.get()));
    formatter->remember(field);
}

bool TextFormatter::acceptsText(const std::string& t) const {
    // The minimum is not tested here, since a text being typed has to pass through shorter lengths
    // first.
    return !containNotAllowedCharactor(t) && lengthOf(t) <= maximum_;
}

bool TextFormatter::containNotAllowedCharactor(const std::string& text) const {
    // A control character is refused even if the allowed set contains it, unless control
    // characters are enabled. Without an allowed set, no other character is forbidden.
    if (!controlCharactersEnabled_ && foundation::containsControlCharacter(text)) return true;
    return allowed_ && !allowed_->containsAll(text);
}

std::string TextFormatter::stringForObjectValue(const foundation::Value& value) const {
    if (!value.isString()) return {};
    return escaping_ ? converter_.unEscape(*value.string()) : *value.string();
}

// The maximum applies to the field's text and not to this escaped form: with a rule for double
// quotes, one quote mark is stored as two characters.
bool TextFormatter::getObjectValue(foundation::Value* value, const std::string& text, std::string*) const {
    if (!value) return false;
    *value = escaping_ ? converter_.escape(text) : text;
    return true;
}

void TextFormatter::remember(QLineEdit* field) {
    undoBuffer_ = field->text().toStdString();
    cursor_ = field->cursorPosition();
    // The -1 marks that nothing was selected, so a refusal restores the cursor instead.
    selectionStart_ = field->hasSelectedText() ? int(field->selectionStart()) : -1;
    selectionLength_ = field->hasSelectedText() ? int(field->selectedText().size()) : 0;
}

void TextFormatter::controlTextDidBeginEditing(QLineEdit* field) {
    // The text before the first keystroke is what a refusal puts back.
    undoBuffer_ = toolkit::textBeforeEditing(field);
    cursor_ = int(QString::fromStdString(undoBuffer_).size());
    selectionStart_ = -1;
    selectionLength_ = 0;
}

// Every change is checked as a whole: an over-long paste is refused, not cut.
void TextFormatter::controlTextDidChange(QLineEdit* field) {
    std::string t = field->text().toStdString();
    if (acceptsText(t)) {
        remember(field);
        return;
    }
    toolkit::presenter().beep();
    // setText() drops the selection and moves the cursor to the end, so both are restored after
    // it.
    field->setText(QString::fromStdString(undoBuffer_));
    if (selectionStart_ >= 0)
        field->setSelection(selectionStart_, selectionLength_);
    else
        field->setCursorPosition(cursor_);
}

bool TextFormatter::controlTextShouldEndEditing(QLineEdit* field) { return mayLeave(field); }

bool TextFormatter::mayLeave(QLineEdit* field) {
    std::string t = field->text().toStdString();
    // An empty field may be left whatever the minimum is. With a minimum of 4, "abcd" passes and
    // "abc" opens the sheet.
    if (minimum_ == 0 || t.empty() || lengthOf(t) >= minimum_) return true;
    std::string format = panelLocalized("Please specify at least %d characters for %@.");
    showSheet(field, foundation::formatText(format, {int64_t(minimum_), fieldTitle(field)}));
    return false;
}

void TextFormatter::showSheet(QLineEdit* field, const std::string& message) {
    toolkit::Alert alert;
    alert.messageText = message;
    alert.buttons = {panelLocalized("OK")};
    toolkit::presenter().beginAlertSheet(alert, field->window(), nullptr);
}

std::string TextFormatter::fieldTitle(const QLineEdit* field) {
    foundation::Value info = toolkit::representedObject(field);
    const foundation::Value& title = info.dictionaryOr()["title"];
    return title.isString() ? *title.string() : "--";
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
