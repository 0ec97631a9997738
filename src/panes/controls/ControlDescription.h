#pragma once
// One control description of a UI description: which option a control sets,
// its kind, choices, default, labels, layout hints and the rule dictionaries
// that tie it to other options. The description keeps the dictionary it was
// read from; the accessors apply the format's value conventions (booleans may
// be texts, integers may be decimal texts) and its defaults for missing keys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

enum class ControlType {
    None,  // no "control_type", or an unknown one: labels and icons only
    TextFieldText,
    SecureTextFieldText,
    TextFieldNumber,
    Slider,
    RadioButton,
    HRadioButton,
    CheckBox,
    PopupButton,
    DatePicker,
};

// "TextField_text" -> TextFieldText ...; anything else -> None.
PPDE_EXPORT ControlType controlTypeFromString(std::string_view type);
PPDE_EXPORT std::string controlTypeName(ControlType type);
// Readers of a value test the type text by prefix.
PPDE_EXPORT bool isTextFieldType(std::string_view type);     // "TextField..." or "SecureTextField..."
PPDE_EXPORT bool isNumericFieldType(std::string_view type);  // "TextField_numb..."

struct ChoiceEntry {
    std::string choice;     // the option keyword stored when selected
    std::string text;       // its label (a key of the "UI" string table)
    bool separator = false; // popup only
};

// The format's boolean rule: a property-list boolean or number, or a text that
// begins with Y, y, T, t or 1-9.
PPDE_EXPORT bool descriptionBool(const foundation::Value& v);
// A number or a decimal text; 0 otherwise.
PPDE_EXPORT int64_t descriptionInt(const foundation::Value& v);

class PPDE_EXPORT ControlDescription {
public:
    ControlDescription() = default;
    explicit ControlDescription(foundation::Dictionary d) : dict_(std::move(d)) {}

    const foundation::Dictionary& dictionary() const { return dict_; }
    bool empty() const { return dict_.empty(); }
    bool has(std::string_view key) const { return dict_.contains(key); }
    // The text of the key; empty when missing or not a text.
    const std::string& stringFor(std::string_view key) const { return dict_.stringFor(key); }
    // The text when the key holds one, else none.
    std::optional<std::string> optionalString(std::string_view key) const;
    bool boolFor(std::string_view key) const { return descriptionBool(dict_[key]); }
    int64_t intFor(std::string_view key) const { return descriptionInt(dict_[key]); }

    std::string mainKeyword() const { return stringFor("mainKeyword"); }
    std::string controlTypeText() const { return stringFor("control_type"); }
    // Asked for at nearly every step of a control: the name is read in place, not copied.
    ControlType type() const { return controlTypeFromString(stringFor("control_type")); }

    // The unlocalised label: "text_<pane>" when the pane name is not empty and
    // that key exists, else "text".
    std::string labelKey(const std::string& paneName = "") const;
    // The keys of the "UI" string table that this description's texts use:
    // its labels ("text", "text_<pane>", "text_for_message", "groupTitle",
    // "head_text", "button_text", the slider's icon texts), its choices'
    // texts and the titles and messages of "unrestorable_conflict" at any
    // level. In the description's order; empty and non-text values left out.
    std::vector<std::string> localisableKeys() const;
    // Read from the dictionary on first use and kept: a control asks for its
    // choices on every read and change of its value.
    const std::vector<ChoiceEntry>& choices() const;
    // The choice keyword at `index` without building the whole list; none past the end.
    std::optional<std::string> choiceAt(size_t index) const;
    size_t choiceCount() const;
    // Whether "choices" holds at least one entry.
    bool hasChoices() const { return choiceCount() > 0; }
    const foundation::Array& choicesArray() const { return dict_["choices"].arrayOr(); }

    // "default" when present (any text, possibly empty).
    std::optional<std::string> defaultValue() const { return optionalString("default"); }
    // The builder's initial value: "defchoice" when present, else "default".
    std::optional<std::string> initialValue() const;

    // The child list for the languages: "other_controls_ww" when it is not
    // empty and the first preferred language contains es, de, it or fr; else "other_controls".
    std::vector<std::string> childNames() const;
    std::vector<std::string> childNames(const std::string& firstLanguage) const;

    // A rule dictionary by key ("conflict", "condition", ...); empty when missing.
    const foundation::Dictionary& rule(std::string_view key) const { return dict_[key].dictionaryOr(); }

    // Format errors of this description (for example a popup entry with empty
    // text and no "separator"); empty when well formed.
    std::vector<std::string> formatErrors() const;

private:
    foundation::Dictionary dict_;
    // Shared by copies, which hold the same dictionary.
    mutable std::shared_ptr<const std::vector<ChoiceEntry>> choices_;
};

// Whether a language tag asks for the European layouts (decimal comma, the
// "_ww" child lists): it contains "es", "de", "it" or "fr".
PPDE_EXPORT bool isEuropeanLanguage(const std::string& languageTag);
// The same for the first preferred language.
PPDE_EXPORT bool firstLanguageIsEuropean();

// Date forms: "now", "now" followed by a number of seconds (may be negative),
// or a number of seconds since 1970-01-01 00:00 UTC.
// Whether the form counts from the present ("now" forms) rather than naming a moment.
PPDE_EXPORT bool isRelativeDateForm(const std::string& form);
PPDE_EXPORT foundation::Date dateFromDateForm(const std::string& form);
PPDE_EXPORT foundation::Date dateFromDateForm(const std::string& form, foundation::Date now);
// The whole seconds of a date as a decimal integer text.
PPDE_EXPORT std::string secondsText(foundation::Date date);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
