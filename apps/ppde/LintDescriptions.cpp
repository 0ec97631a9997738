// Each control description of a UI description: its kind, choices, defaults
// and children, and the rule checks of LintRules.cpp for each.
#include <map>
#include <utility>

#include "LintChecks.h"
#include "LintHeights.h"
#include "foundation/Bundle.h"
#include "panes/controls/kinds/ControlKind.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace fs = std::filesystem;
using foundation::Value;

namespace ppdetool::lint {

namespace {

// The height a control's view needs: its own and its children's rows.
// Answers are kept per control and depth: a description whose levels each
// list the next control many times would otherwise be walked once per path.
class ChildHeights {
public:
    explicit ChildHeights(const ppde::UIDescription& ui) : ui_(ui) {}

    int64_t heightWithChildren(const std::string& name, int depth) {
        auto known = heights_.find({name, depth});
        if (known != heights_.end()) return known->second;
        int64_t h = ownHeightWithChildren(name, depth);
        heights_[{name, depth}] = h;
        return h;
    }

private:
    int64_t ownHeightWithChildren(const std::string& name, int depth) {
        auto d = ui_.find(name);
        if (!d || depth > 8) return 0;
        int64_t rows = 0;
        for (const auto& child : d->childNames()) {
            auto c = ui_.find(child);
            if (c && !c->boolFor("holizontally"))
                rows += heightWithChildren(child, depth + 1) + lintSpaceBelow(*c);
        }
        return lintControlHeight(*d) + rows;
    }

    const ppde::UIDescription& ui_;
    std::map<std::pair<std::string, int>, int64_t> heights_;
};

void checkControl(LintContext& lint, ChildHeights& heights, const std::string& file, const std::string& name,
                  const ppde::ControlDescription& d, const ppde::UIDescription& ui) {
    for (auto& e : d.formatErrors()) lint.error(file, name, e);
    if (d.has("control_type") && d.type() == ppde::ControlType::None)
        lint.error(file, name, "unknown control type \"" + d.controlTypeText() + "\"");
    if (d.type() == ppde::ControlType::TextFieldNumber && (!d.has("min") || !d.has("max")))
        lint.error(file, name, "a numeric field needs \"min\" and \"max\"");
    std::set<std::string> choices;
    for (auto& c : d.choices())
        if (!c.separator) choices.insert(c.choice);
    const bool picks = ppde::controlKind(d.type()).picksAChoice(d);
    for (const char* key : {"default", "defchoice"}) {
        auto v = d.optionalString(key);
        if (picks && v && !v->empty() && !choices.count(*v))
            lint.error(file, name, std::string("\"") + key + "\" \"" + *v + "\" is not one of the choices");
    }
    auto enableChoice = d.optionalString("other_controls_enable_choice");
    if (enableChoice && picks && !choices.count(*enableChoice))
        lint.error(file, name, "\"other_controls_enable_choice\" \"" + *enableChoice + "\" is not one of the choices");
    for (const char* key : {"other_controls", "other_controls_ww"})
        for (const Value& child : d.dictionary()[key].arrayOr()) {
            if (!ui.contains(child.stringOr())) {
                lint.error(file, name,
                           std::string("\"") + key + "\" names the unknown control \"" + child.stringOr() + "\"");
                continue;
            }
            int64_t h = heights.heightWithChildren(child.stringOr(), 0);
            if (h > 72)
                lint.warning(file, name, "the child \"" + child.stringOr() + "\" needs " + std::to_string(h) +
                                             " points but a child's frame is 72 high");
        }
}

}  // namespace

// `known` adds keywords of the panel's description: a pane's own description
// may name options of other panes, which share the one store.
void checkDescription(LintContext& lint, const std::string& file, const ppde::UIDescription& ui,
                      const std::set<std::string>& known) {
    lint.keywords = known;
    ChildHeights heights(ui);
    for (const auto& [name, value] : ui.dictionary())
        if (value.isDictionary() && !value.dictionaryOr().stringFor("mainKeyword").empty())
            lint.keywords.insert(value.dictionaryOr().stringFor("mainKeyword"));
    RuleEdges edges;
    for (const auto& [name, value] : ui.dictionary()) {
        if (!value.isDictionary()) {
            lint.error(file, name, "the description is not a dictionary");
            continue;
        }
        ppde::ControlDescription d(value.dictionaryOr());
        checkControl(lint, heights, file, name, d, ui);
        checkRules(lint, file, name, d, edges);
    }
    reportCycles(lint, file, edges);
}

// A pane plug-in's own description (used when the panel gives none).
void checkPlugInDescription(LintContext& lint, const foundation::Bundle& plugin) {
    std::string own = plugin.resourcesPath() + "/UI.plist";
    if (!fs::exists(own)) return;
    auto ui = ppde::UIDescription::readFile(own);
    if (!ui) {
        lint.error(own, "", ui.error());
        return;
    }
    auto saved = lint.keywords;
    checkDescription(lint, own, *ui, saved);
    checkTexts(lint, *ui, plugin);
    lint.keywords = saved;
}

}  // namespace ppdetool::lint
