/*
 * Supplies the neutral defaults of the control kinds, so that a kind overrides just what applies
 * to it, and the helpers that walk a description's choices. controlKind() maps a type to one
 * shared, constant object, and the height functions go through that map, so a height can be had
 * before any view exists.
 */
#include "panes/controls/kinds/ControlKind.h"

#include <algorithm>

#include "panes/controls/kinds/CheckBoxKind.h"
#include "panes/controls/kinds/DatePickerKind.h"
#include "panes/controls/kinds/NoneKind.h"
#include "panes/controls/kinds/NumberFieldKind.h"
#include "panes/controls/kinds/PopupKind.h"
#include "panes/controls/kinds/RadioKind.h"
#include "panes/controls/kinds/SliderKind.h"
#include "panes/controls/kinds/TextFieldKind.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

ControlKind::~ControlKind() = default;

double ControlKind::height(const ControlDescription&, int32_t) const { return 0; }
void ControlKind::build(PPSPUI&, ControlParts&, const ControlLayout&) const {}
void ControlKind::initShown(const PPSPUI&, ControlParts&) const {}
void ControlKind::readValue(PPSPUI&, const ControlParts&) const {}
void ControlKind::showValue(PPSPUI&, ControlParts&, const std::string&) const {}
std::optional<std::string> ControlKind::optionText(const ControlDescription&, const std::string&) const {
    return std::nullopt;
}
std::optional<std::string> ControlKind::selectedOptionText(const PPSPUI&, const ControlParts&) const {
    return std::nullopt;
}
std::optional<std::vector<std::string>> ControlKind::offeredChoices(const PPSPUI&, const ControlParts&) const {
    return std::nullopt;
}
void ControlKind::enableChoices(PPSPUI&, ControlParts&, const foundation::Dictionary&) const {}
void ControlKind::partsShown(PPSPUI&, ControlParts&) const {}

// "isGroupMain" has to be present and false: a description without the key counts as no group
// member, even if it carries a "groupTitle".
bool ControlKind::titledInGroup(const ControlDescription& d) {
    return d.has("isGroupMain") && !d.boolFor("isGroupMain") && d.has("groupTitle");
}

// Order, duplicates and empty keywords are kept.
std::vector<std::string> ControlKind::choiceKeywords(const ControlDescription& d) {
    std::vector<std::string> keywords;
    for (const auto& c : d.choices())
        if (!c.separator) keywords.push_back(c.choice);
    return keywords;
}

// Empty keywords are skipped here, unlike in choiceKeywords(), since their names would end in a
// bare underscore.
std::vector<std::string> ControlKind::choiceIconNames(const ControlDescription& d) {
    std::vector<std::string> names;
    for (const auto& c : d.choices())
        if (!c.separator && !c.choice.empty()) names.push_back(d.mainKeyword() + "_" + c.choice);
    return names;
}

// The first match wins when keywords repeat. Separators are not skipped, so one whose keyword
// equals the value gives its text.
std::optional<std::string> ControlKind::textOfChoice(const ControlDescription& d, const std::string& value) {
    for (const auto& c : d.choices())
        if (c.choice == value) return c.text;
    return std::nullopt;
}

// The objects are made on the first call and live until the program ends, so callers may keep the
// reference. They are shared by all controls and must stay free of per-control state.
const ControlKind& controlKind(ControlType type) {
    static const NoneKind none;
    static const TextFieldKind text(false), secure(true);
    static const NumberFieldKind number;
    static const SliderKind slider;
    static const RadioKind radio;
    static const CheckBoxKind checkBox;
    static const PopupKind popup;
    static const DatePickerKind datePicker;
    switch (type) {
        case ControlType::None: return none;
        case ControlType::TextFieldText: return text;
        case ControlType::SecureTextFieldText: return secure;
        case ControlType::TextFieldNumber: return number;
        case ControlType::Slider: return slider;
        case ControlType::RadioButton:
        case ControlType::HRadioButton: return radio;
        case ControlType::CheckBox: return checkBox;
        case ControlType::PopupButton: return popup;
        case ControlType::DatePicker: return datePicker;
    }
    // Reached only by a value outside the listed cases, which then behaves like None.
    return none;
}

// Only '\r' counts as a line break, so "a\rb" gives 2, while an empty text or one with just '\n'
// gives 1.
int32_t labelLineCount(const std::string& s) { return int32_t(std::count(s.begin(), s.end(), '\r')) + 1; }

double controlHeight(const ControlDescription& d, int32_t labelLines) {
    double h = controlKind(d.type()).height(d, labelLines);
    int64_t blank = d.intFor("blank_line_count");
    // A kind that needs no height stays at 0 whatever its blank lines; a height of 24 with two
    // blank lines becomes 72.
    if (h != 0 && blank != 0) h += 24.0 * double(blank);
    return h;
}

double controlRowHeight(const ControlDescription& d, int32_t labelLines) {
    return controlHeight(d, labelLines) + controlKind(d.type()).spaceBelow();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
