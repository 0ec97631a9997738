/*
 * Turns the loosely typed dictionary of a control description into control types, labels, choices,
 * child lists and dates. Readers fall back to an empty or default result when an entry is missing
 * or of the wrong kind, so formatErrors looks at the raw entries to report what the others pass
 * over. The choice list is built once and cached, while the other accessors read the dictionary on
 * each call. The date functions stand apart from the dictionary and share one clamp.
 */
#include "panes/controls/ControlDescription.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "foundation/Preferences.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Value;

namespace {

const std::map<std::string, ControlType, std::less<>>& typeNames() {
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string.
    static const std::map<std::string, ControlType, std::less<>> names = {
        {"TextField_text", ControlType::TextFieldText},     {"SecureTextField_text", ControlType::SecureTextFieldText},
        {"TextField_number", ControlType::TextFieldNumber}, {"Slider", ControlType::Slider},
        {"RadioButton", ControlType::RadioButton},          {"HRadioButton", ControlType::HRadioButton},
        {"CheckBox", ControlType::CheckBox},                {"PopupButton", ControlType::PopupButton},
        {"DatePicker", ControlType::DatePicker},
    };
    return names;
}

// Moments outside the years 1 to 9999 (or not numbers at all, such as a
// "1e400" read as infinity) have no calendar form; they are kept at the ends.
double clampedSeconds(double s) {
    constexpr double first = -62135596800.0, last = 253402300799.0;
    // NaN has to be caught first: clamp compares with < and would hand it through, and secondsText
    // could not convert it to an integer.
    if (std::isnan(s)) return 0;
    return std::clamp(s, first, last);
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::vector<std::string> textList(const Value& v) {
    std::vector<std::string> out;
    for (const Value& e : v.arrayOr())
        if (e.isString()) out.push_back(*e.string());
    return out;
}

}  // namespace

ControlType controlTypeFromString(std::string_view type) {
    auto it = typeNames().find(type);
    return it == typeNames().end() ? ControlType::None : it->second;
}

std::string controlTypeName(ControlType type) {
    // Searches by value, as the table is keyed by name; ControlType::None has no row and gives an
    // empty text.
    for (const auto& [name, t] : typeNames())
        if (t == type) return name;
    return {};
}

bool isTextFieldType(std::string_view type) {
    return startsWith(type, "TextField") || startsWith(type, "SecureTextField");
}

bool isNumericFieldType(std::string_view type) { return startsWith(type, "TextField_numb"); }

bool descriptionBool(const Value& v) { return v.boolValue(); }

int64_t descriptionInt(const Value& v) {
    if (v.isString() || v.isNumber()) return v.intValue();
    return 0;
}

std::optional<std::string> ControlDescription::optionalString(std::string_view key) const {
    const Value* v = dict_.find(key);
    if (!v || !v->isString()) return std::nullopt;
    return *v->string();
}

std::string ControlDescription::labelKey(const std::string& paneName) const {
    if (!paneName.empty()) {
        // Presence decides, not content: an empty "text_<pane>" still wins over "text", while one
        // that is not a text falls back to it.
        if (auto t = optionalString("text_" + paneName)) return *t;
    }
    return stringFor("text");
}

namespace {

bool isLabelKey(const std::string& key) {
    return key == "text" || key == "text_for_message" || key == "groupTitle" || key == "head_text" ||
           key == "button_text" || key == "min_icon_text" || key == "max_icon_text" ||
           (startsWith(key, "text_") && key != "text_type");
}

// The alert texts of an "unrestorable_conflict" level and of every level below it.
void addAlertTexts(const Value& level, std::vector<std::string>& keys) {
    // The recursion ends at values that are not dictionaries, since dictionaryOr gives them no
    // entries. For {"A": {"title": "T", "message": ""}} it goes down into "A" and adds just "T".
    for (const auto& [key, value] : level.dictionaryOr()) {
        if (key == "title" || key == "message") {
            if (!value.stringOr().empty()) keys.push_back(value.stringOr());
        } else {
            addAlertTexts(value, keys);
        }
    }
}

}  // namespace

std::vector<std::string> ControlDescription::localisableKeys() const {
    std::vector<std::string> keys;
    auto add = [&](const std::string& k) {
        if (!k.empty()) keys.push_back(k);
    };
    // Labels come first, then choice texts, then alert texts; a key used twice is listed twice.
    for (const auto& [key, value] : dict_)
        if (isLabelKey(key)) add(value.stringOr());
    for (const Value& c : choicesArray()) add(c.dictionaryOr().stringFor("text"));
    addAlertTexts(dict_["unrestorable_conflict"], keys);
    return keys;
}

namespace {

std::string choiceKeyword(const foundation::Dictionary& d) {
    // A choice stored as something other than a text, such as a number, gets its keyword from
    // description(). choices() and choiceAt() both go through here, so they agree on the keyword.
    return d["choice"].isString() ? d.stringFor("choice") : d["choice"].description();
}

}  // namespace

const std::vector<ChoiceEntry>& ControlDescription::choices() const {
    // Copies made after the list is built share it; a copy made earlier builds its own.
    if (!choices_) {
        auto out = std::make_shared<std::vector<ChoiceEntry>>();
        out->reserve(choicesArray().size());
        for (const Value& e : choicesArray()) {
            const auto& d = e.dictionaryOr();
            // An entry that is not a dictionary still gets a row, so positions here match those of
            // choicesArray() and choiceAt(). The mere presence of "separator" sets the flag,
            // whatever its value.
            out->push_back({choiceKeyword(d), d.stringFor("text"), d.contains("separator")});
        }
        choices_ = std::move(out);
    }
    return *choices_;
}

std::optional<std::string> ControlDescription::choiceAt(size_t index) const {
    const auto& all = choicesArray();
    // A negative int passed as the index becomes a huge size_t and ends here too.
    if (index >= all.size()) return std::nullopt;
    return choiceKeyword(all[index].dictionaryOr());
}

size_t ControlDescription::choiceCount() const { return choicesArray().size(); }

std::optional<std::string> ControlDescription::initialValue() const {
    if (auto d = optionalString("defchoice")) return d;
    return defaultValue();
}

std::vector<std::string> ControlDescription::childNames(const std::string& firstLanguage) const {
    std::vector<std::string> ww = textList(dict_["other_controls_ww"]);
    if (!ww.empty() && isEuropeanLanguage(firstLanguage)) return ww;
    return textList(dict_["other_controls"]);
}

std::vector<std::string> ControlDescription::childNames() const {
    const auto& langs = foundation::Preferences::preferredLanguages();
    // With no preferred language the tag is empty, which matches no European language, so
    // "other_controls" is used.
    return childNames(langs.empty() ? std::string() : langs.front());
}

std::vector<std::string> ControlDescription::formatErrors() const {
    std::vector<std::string> errors;
    // Looks at the raw entry because choicesArray() shows a value of another kind as an empty
    // array, which would hide the mistake.
    const Value* choices = dict_.find("choices");
    if (choices && !choices->isArray()) errors.push_back("\"choices\" is not an array");
    size_t i = 0;
    for (const Value& e : choicesArray()) {
        if (!e.isDictionary()) {
            errors.push_back("choice " + std::to_string(i) + " is not a dictionary");
        } else if (type() == ControlType::PopupButton && e.dictionaryOr().stringFor("text").empty() &&
                   !e.dictionaryOr().contains("separator")) {
            errors.push_back("popup choice " + std::to_string(i) + " has an empty text and no \"separator\"");
        }
        // Counts bad entries as well, so the number in a message is the zero-based position in the
        // array.
        ++i;
    }
    if (type() == ControlType::CheckBox && choiceCount() != 2) errors.push_back("a check box needs exactly two choices");
    for (const char* rule : {"conflict", "unrestorable_conflict", "condition", "logical_sum_condition", "cooperation", "hide"}) {
        // A missing rule is allowed; one of another kind is reported because rule() would read it
        // as empty.
        const Value* r = dict_.find(rule);
        if (r && !r->isDictionary()) errors.push_back(std::string("\"") + rule + "\" is not a dictionary");
    }
    return errors;
}

bool isEuropeanLanguage(const std::string& tag) {
    for (const char* l : {"es", "de", "it", "fr"})
        if (tag.find(l) != std::string::npos) return true;
    return false;
}

bool firstLanguageIsEuropean() {
    const auto& langs = foundation::Preferences::preferredLanguages();
    return !langs.empty() && isEuropeanLanguage(langs.front());
}

bool isRelativeDateForm(const std::string& form) { return form.rfind("now", 0) == 0; }

foundation::Date dateFromDateForm(const std::string& form, foundation::Date now) {
    // substr(3) drops "now" and leaves the signed offset: "now-3600" with now at 10000 gives 6400.
    if (isRelativeDateForm(form)) return {clampedSeconds(now.secondsSince1970 + foundation::textDoubleValue(form.substr(3)))};
    return {clampedSeconds(foundation::textDoubleValue(form))};
}

foundation::Date dateFromDateForm(const std::string& form) {
    using namespace std::chrono;
    // The double duration keeps fractions of a second, which secondsText later rounds down.
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    return dateFromDateForm(form, {now});
}

std::string secondsText(foundation::Date date) {
    // floor goes to the earlier second also before 1970: -1.5 gives "-2", where a plain cast would
    // give -1. Clamping first keeps the value within the range of int64_t.
    return std::to_string(int64_t(std::floor(clampedSeconds(date.secondsSince1970))));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
