// A cooperation K = v forces T = w. When the user could set T before K took
// v, and still can afterwards, the choice is changed without a word; a T that
// v disables or hides is visibly governed by K, and one that every other
// value of K disables was never the user's to choose.
#include <map>

#include "LintChecks.h"
#include "panes/controls/ValuePattern.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using foundation::Value;

namespace ppdetool::lint {

namespace {

bool freeUnder(const ppde::ControlDescription& d, const ppde::UIDescription& ui, const std::string& target,
               const std::string& value) {
    for (const auto& c : ppde::conditionEntries(d.rule("condition"), value))
        if (c.keyword == target && !c.isItemDictionary && !c.enable) return false;
    for (const auto& [kw, hidden] : ppde::booleanEntries(d.rule("hide"), value))
        if (kw == target && hidden) return false;
    if (auto enabling = d.optionalString("other_controls_enable_choice"); enabling && *enabling != value)
        for (const char* key : {"other_controls", "other_controls_ww"})
            for (const Value& child : d.dictionary()[key].arrayOr())
                if (auto c = ui.find(child.stringOr()); c && c->mainKeyword() == target) return false;
    return true;
}

}  // namespace

void checkCooperations(LintContext& lint, const std::string& file, const ppde::UIDescription& ui) {
    std::map<std::string, ppde::ControlType> typeOf;
    for (const auto& [name, value] : ui.dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        if (!d.mainKeyword().empty()) typeOf.emplace(d.mainKeyword(), d.type());
    }
    for (const auto& [name, value] : ui.dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        for (const auto& [own, entry] : d.rule("cooperation")) {
            for (const auto& [target, forced] : ppde::cooperationEntries(d.rule("cooperation"), own)) {
                auto type = typeOf.find(target);
                if (type == typeOf.end() || type->second == ppde::ControlType::None) continue;
                if (!freeUnder(d, ui, target, own)) continue;
                bool choosable = !d.hasChoices();  // a field's earlier value is any other
                for (const auto& c : d.choices())
                    if (!c.separator && c.choice != own && freeUnder(d, ui, target, c.choice)) choosable = true;
                if (!choosable) continue;
                lint.warning(file, name,
                             "\"cooperation\" for \"" + own + "\" changes " + target + " to \"" + forced +
                                 "\", which the user can choose, without a question: disable or hide it for \"" +
                                 own + "\", or ask with a \"conflict\" rule");
            }
        }
    }
}

}  // namespace ppdetool::lint
