/*
 * Classifies the pattern texts used as rule keys, compares values with them and turns the rule
 * entries of one value into lists. parse() does the classifying and conflictedType() builds on it;
 * threshold() then takes the same pattern with the match type and gives the bound's text. The
 * three entry readers look up their own value as a plain key and interpret no patterns, so for a
 * bound the caller has to pass the key as it is written.
 */
#include "panes/controls/ValuePattern.h"

#include "foundation/NumberText.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

ValuePattern::Parsed ValuePattern::parse(std::string_view pattern) {
    using Kind = Parsed::Kind;
    Parsed p;
    for (auto [prefix, kind] : {std::pair{kLess, Kind::Less}, std::pair{kGreater, Kind::Greater}}) {
        if (pattern.substr(0, prefix.size()) != prefix) continue;
        p.kind = kind;
        p.prefix = prefix;
        p.boundText = pattern.substr(prefix.size());
        // The bound below is set even when this is false, so a caller who needs a real number has
        // to look at this flag.
        p.boundIsNumber = foundation::decimalNumber(p.boundText).has_value();
        p.bound = foundation::textDoubleValue(p.boundText);
        return p;
    }
    // The bounds also begin with "__" and had to be handled first. "__LESS__" without its colon
    // ends up as malformed.
    if (pattern == kAll)
        p.kind = Kind::All;
    else if (pattern.substr(0, 2) == "__")
        p.kind = Kind::Malformed;
    return p;
}

MatchType ValuePattern::conflictedType(std::string_view pattern, std::string_view value) {
    // Texts are compared, not numbers, so the literal "10" does not match "10.0".
    if (pattern == value) return MatchType::Equal;
    if (value == kAll) return MatchType::None;
    const Parsed p = parse(pattern);
    // The comparison is strict: "__LESS__:10" matches "9.5" but not "10".
    if (p.kind == Parsed::Kind::Less) return foundation::textDoubleValue(value) < p.bound ? MatchType::Less : MatchType::None;
    if (p.kind == Parsed::Kind::Greater)
        return foundation::textDoubleValue(value) > p.bound ? MatchType::Greater : MatchType::None;
    return MatchType::None;
}

std::string ValuePattern::threshold(std::string_view pattern, MatchType type) {
    // Just the length is checked, so the type must come from a match with this same pattern.
    // "__GREATER__:20" with Greater gives "20".
    if (type == MatchType::Less && pattern.size() >= kLess.size()) return std::string(pattern.substr(kLess.size()));
    if (type == MatchType::Greater && pattern.size() >= kGreater.size())
        return std::string(pattern.substr(kGreater.size()));
    return {};
}

std::vector<ConditionSetting> conditionEntries(const Dictionary& condition, const std::string& ownValue) {
    std::vector<ConditionSetting> out;
    for (const auto& [keyword, setting] : condition[ownValue].dictionaryOr()) {
        ConditionSetting s;
        s.keyword = keyword;
        if (setting.isDictionary()) {
            // enable stays false for an item dictionary, so readers have to look at this flag
            // first.
            s.isItemDictionary = true;
            s.items = *setting.dictionary();
        } else {
            s.enable = setting.boolValue();
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::pair<std::string, bool>> booleanEntries(const Dictionary& rule, const std::string& ownValue) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& [keyword, setting] : rule[ownValue].dictionaryOr()) out.emplace_back(keyword, setting.boolValue());
    return out;
}

std::vector<std::pair<std::string, std::string>> cooperationEntries(const Dictionary& rule,
                                                                    const std::string& ownValue) {
    std::vector<std::pair<std::string, std::string>> out;
    // Text is taken over unchanged and a boolean true becomes "True"; other kinds go through
    // description().
    for (const auto& [keyword, v] : rule[ownValue].dictionaryOr())
        out.emplace_back(keyword, v.isString() ? *v.string() : v.isBool() ? (v.boolRaw() ? "True" : "False") : v.description());
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
