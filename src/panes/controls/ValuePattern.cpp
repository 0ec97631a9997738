#include "panes/controls/ValuePattern.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

MatchType ValuePattern::conflictedType(std::string_view pattern, std::string_view value) {
    if (pattern == value) return MatchType::Equal;
    if (value == kAll) return MatchType::None;
    if (pattern.substr(0, kLess.size()) == kLess) {
        double n = foundation::textDoubleValue(pattern.substr(kLess.size()));
        return foundation::textDoubleValue(value) < n ? MatchType::Less : MatchType::None;
    }
    if (pattern.substr(0, kGreater.size()) == kGreater) {
        double n = foundation::textDoubleValue(pattern.substr(kGreater.size()));
        return foundation::textDoubleValue(value) > n ? MatchType::Greater : MatchType::None;
    }
    return MatchType::None;
}

std::string ValuePattern::threshold(std::string_view pattern, MatchType type) {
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
    for (const auto& [keyword, v] : rule[ownValue].dictionaryOr())
        out.emplace_back(keyword, v.isString() ? *v.string() : v.isBool() ? (v.boolRaw() ? "True" : "False") : v.description());
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
