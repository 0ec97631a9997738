#pragma once
// The common behaviour of the text formatters that guard the dialogs'
// free-text fields: a keystroke that would make the text too long or bring in
// a forbidden character is refused as a whole (the previous text and its
// selection come back, with a beep), and leaving the field asks for a minimum
// length. Members add an allowed character set, an escaped stored form, or a
// validity test on leaving. The two roots measure in bytes of the default
// C-string encoding (MaxBytesFormatter) or in characters (MaxLengthFormatter).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "panes/controls/CharacterSet.h"
#include "panes/controls/StringEscapeConverter.h"
#include "toolkit/TextFieldDelegate.h"

class QLineEdit;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

enum class LengthMeasure { Bytes, Characters };

class PPDE_EXPORT TextFormatter : public toolkit::Formatter, public toolkit::TextFieldDelegate {
public:
    TextFormatter(LengthMeasure measure, uint32_t minimum, uint32_t maximum);

    LengthMeasure measure() const { return measure_; }
    uint32_t minimum() const { return minimum_; }
    uint32_t maximum() const { return maximum_; }
    void setMinimum(uint32_t v) { minimum_ = v; }
    void setMaximum(uint32_t v) { maximum_ = v; }
    bool controlCharactersEnabled() const { return controlCharactersEnabled_; }
    void setControlCharactersEnabled(bool on) { controlCharactersEnabled_ = on; }
    const std::string& undoBuffer() const { return undoBuffer_; }

    // The text's length by this formatter's measure.
    size_t lengthOf(const std::string& text) const;
    // YES when the text holds a forbidden character.
    bool containNotAllowedCharactor(const std::string& text) const;

    // The allowed set of the members that have one (copied).
    void setAllowedCharacters(const CharacterSet& set) { allowed_ = set; }
    const std::optional<CharacterSet>& allowedCharacters() const { return allowed_; }
    // The escape members: the stored value is the escaped text.
    void enableEscaping() { escaping_ = true; }
    bool isEscaping() const { return escaping_; }
    StringEscapeConverter& converter() { return converter_; }
    // Adds a rule to the converter.
    void replace(const std::string& original, const std::string& escaped) { converter_.replace(original, escaped); }

    // Makes the formatter the field's formatter and delegate. Every user edit
    // is checked before it happens; a refused one leaves the text and its
    // selection as they were and beeps.
    static void install(QLineEdit* field, const std::shared_ptr<TextFormatter>& formatter);
    // Whether the text may stand in the field (no forbidden character, not too long).
    bool acceptsText(const std::string& text) const;

    // Formatter
    std::string stringForObjectValue(const foundation::Value& value) const override;
    bool getObjectValue(foundation::Value* value, const std::string& text, std::string* error) const override;
    // Delegate
    void controlTextDidBeginEditing(QLineEdit* field) override;
    void controlTextDidChange(QLineEdit* field) override;
    bool controlTextShouldEndEditing(QLineEdit* field) override;

protected:
    // The check made when the user leaves the field; the minimum by default.
    virtual bool mayLeave(QLineEdit* field);
    // Shows a refusal on the field's window.
    static void showSheet(QLineEdit* field, const std::string& message);
    // The "title" of the field's represented information, "--" without one.
    static std::string fieldTitle(const QLineEdit* field);

private:
    void remember(QLineEdit* field);
    LengthMeasure measure_;
    uint32_t minimum_;
    uint32_t maximum_;
    bool controlCharactersEnabled_ = false;
    bool escaping_ = false;
    std::optional<CharacterSet> allowed_;
    StringEscapeConverter converter_;
    std::string undoBuffer_;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
    int cursor_ = 0;
};

// Creates a formatter, installs it on the field (formatter and delegate) and answers it.
template <class T, class... Args>
T* installFormatter(QLineEdit* field, Args&&... args) {
    if (!field) return nullptr;
    auto f = std::make_shared<T>(std::forward<Args>(args)...);
    TextFormatter::install(field, f);
    return f.get();
}

// A localised text of the panel's default table; the key itself without one.
PPDE_EXPORT std::string panelLocalized(const std::string& key);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
