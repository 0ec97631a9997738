// The rule dictionaries of a control: the keywords they name, the values
// they set, the patterns that key them, and cycles among the rules that
// announce keywords to each other.
#include <algorithm>
#include <functional>
#include <vector>

#include "LintChecks.h"
#include "panes/controls/ValuePattern.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using foundation::Dictionary;
using foundation::Value;

namespace ppdetool::lint {

namespace {

using Pattern = ppde::ValuePattern;

// A pattern is a literal, "__LESS__:n", "__GREATER__:n" or (where allowed) "__ALL__".
std::string patternError(const std::string& pattern, bool allowAll) {
    // An empty result means the pattern is well formed; callers put the rule's name in front of
    // any other text.
    const Pattern::Parsed p = Pattern::parse(pattern);
    switch (p.kind) {
    case Pattern::Parsed::Kind::Less:
    case Pattern::Parsed::Kind::Greater:
        // The prefix alone decides the kind, so a bound that is no number still arrives here as
        // Less or Greater and has to be refused separately.
        if (p.boundIsNumber) return "";
        return "malformed pattern \"" + pattern + "\": no number after \"" + std::string(p.prefix) + "\"";
    // Only the outermost patterns of "conflict" pass allowAll as true; nested patterns and those
    // of "unrestorable_conflict" do not.
    case Pattern::Parsed::Kind::All: return allowAll ? "" : "\"__ALL__\" is only an own pattern of \"conflict\"";
    case Pattern::Parsed::Kind::Malformed: return "malformed pattern \"" + pattern + "\"";
    // Any literal is accepted here; whether the control really offers such a value is not checked.
    case Pattern::Parsed::Kind::Literal: break;
    }
    return "";
}

void unknownKeyword(LintContext& lint, const std::string& file, const std::string& name, const std::string& rule,
                    const std::string& kw) {
    // lint.keywords must be filled before the rules are checked, or every name would be reported.
    if (!lint.keywords.count(kw))
        lint.error(file, name, "\"" + rule + "\" names the keyword \"" + kw + "\" that no control has");
}

void checkSetting(LintContext& lint, const std::string& file, const std::string& name, const std::string& rule,
                  const std::string& kw, const Value& setting) {
    // Cooperation hands over a value, not a switch, so it takes a text or number and must leave
    // before the boolean test below.
    if (rule == "cooperation") {
        if (!setting.isString() && !setting.isNumber())
            lint.error(file, name, "\"cooperation\" gives \"" + kw + "\" a value that is not a text");
        return;
    }
    bool ok = setting.isBool();
    if (rule == "condition" && setting.isDictionary()) {
        // A condition may also give one flag per choice. A single flag that is no boolean spoils
        // the whole setting, while an empty dictionary passes.
        ok = true;
        for (const auto& [choice, flag] : setting.dictionaryOr())
            if (!flag.isBool()) ok = false;
    }
    if (!ok) lint.error(file, name, "\"" + rule + "\" setting for \"" + kw + "\" is not a property-list boolean");
}

// Declared ahead because levels and entries call each other: a level checks its entries, and an
// entry that does not close the rule is itself the next level.
void checkConflictEntry(LintContext& lint, const std::string& file, const std::string& name, const std::string& rule,
                        const Value& entry, bool unrestorable);

// One level of "conflict" or "unrestorable_conflict": keyword -> { pattern -> entry }.
void checkConflictLevel(LintContext& lint, const std::string& file, const std::string& name, const std::string& rule,
                        const Value& level, bool unrestorable) {
    if (!level.isDictionary()) {
        lint.error(file, name, "\"" + rule + "\" entry is not a dictionary");
        return;
    }
    for (const auto& [kw, patterns] : level.dictionaryOr()) {
        // The dialog texts share the dictionary with the keywords, so they are skipped before the
        // name is looked up.
        if (kw == "title" || kw == "message") continue;
        unknownKeyword(lint, file, name, rule, kw);
        for (const auto& [pattern, entry] : patterns.dictionaryOr()) {
            if (pattern == "title" || pattern == "message") continue;
            // A bad pattern does not stop the walk; the entry below it is still checked, so one
            // run shows the problems at every depth.
            if (auto e = patternError(pattern, false); !e.empty()) lint.error(file, name, "\"" + rule + "\": " + e);
            checkConflictEntry(lint, file, name, rule, entry, unrestorable);
        }
    }
}

void checkConflictEntry(LintContext& lint, const std::string& file, const std::string& name, const std::string& rule,
                        const Value& entry, bool unrestorable) {
    const Dictionary& e = entry.dictionaryOr();
    // "restore" closes a restorable rule. In an unrestorable one it has no special meaning and is
    // checked further down like any other keyword.
    if (!unrestorable && e.contains("restore")) {
        const Value& restore = e["restore"];
        if (restore.isDictionary()) {
            // A dictionary restores several keywords at once, so each of its keys must belong to a
            // control; a plain text names none and needs no lookup.
            for (const auto& [kw, v] : restore.dictionaryOr()) unknownKeyword(lint, file, name, rule, kw);
        } else if (!restore.isString()) {
            lint.error(file, name, "\"restore\" is neither a text nor a dictionary");
        }
        // Nothing beside "restore" is examined, as the rule ends here.
        return;
    }
    // all_of is also true for an empty dictionary, which is why emptiness is tested separately
    // below.
    bool onlyTexts =
        std::all_of(e.begin(), e.end(), [](auto& kv) { return kv.first == "title" || kv.first == "message"; });
    // An unrestorable rule closes with its texts alone: { "message": "..." } is complete here, but
    // in "conflict" the same entry is an error because nothing is restored.
    if (unrestorable && onlyTexts && !e.empty()) return;
    if (e.empty() || onlyTexts) {
        lint.error(file, name, "\"" + rule + "\" entry closes no rule");
        return;
    }
    // Other keywords remain, so the combination goes on: in { "A": { "1": { "B": { "2": {
    // "restore": "x" } } } } } the entry under "1" is checked as a level naming "B".
    checkConflictLevel(lint, file, name, rule, entry, unrestorable);
}

}  // namespace

// Checks the rules of one control and adds its announcements to edges. The caller keeps the same
// edges for all controls of a description, since reportCycles can follow a chain only when both
// ends are in it.
void checkRules(LintContext& lint, const std::string& file, const std::string& name, const ppde::ControlDescription& d,
                RuleEdges& edges) {
    const std::string own = d.mainKeyword();
    for (const char* rule : {"condition", "logical_sum_condition", "cooperation", "hide"}) {
        for (const auto& [pattern, entry] : d.rule(rule)) {
            if (Pattern::parse(pattern).kind != Pattern::Parsed::Kind::Literal)
                lint.error(file, name,
                           std::string("\"") + rule + "\" takes only literal own values, not \"" + pattern + "\"");
            if (!entry.isDictionary()) {
                lint.error(file, name, std::string("\"") + rule + "\" entry \"" + pattern + "\" is not a dictionary");
                continue;
            }
            for (const auto& [kw, setting] : entry.dictionaryOr()) {
                unknownKeyword(lint, file, name, rule, kw);
                checkSetting(lint, file, name, rule, kw, setting);
                // rule is a char pointer, so it is made a string to compare the text and not the
                // address. "hide" adds no edge, and a control without a main keyword has no node
                // to start one from.
                if (std::string(rule) != "hide" && !own.empty()) edges[own].insert(kw);
            }
        }
    }
    for (const auto& [pattern, entry] : d.rule("conflict")) {
        if (auto e = patternError(pattern, true); !e.empty()) lint.error(file, name, "\"conflict\": " + e);
        checkConflictLevel(lint, file, name, "conflict", entry, false);
    }
    for (const auto& [pattern, entry] : d.rule("unrestorable_conflict")) {
        // The texts may stand next to the own patterns here and would otherwise be reported as
        // entries that are not dictionaries.
        if (pattern == "title" || pattern == "message") continue;
        if (auto e = patternError(pattern, false); !e.empty()) lint.error(file, name, "\"unrestorable_conflict\": " + e);
        checkConflictLevel(lint, file, name, "unrestorable_conflict", entry, true);
    }
}

// Condition, logical-sum and cooperation rules announce the keywords they
// touch; a cycle among them would post names back and forth without end.
void reportCycles(LintContext& lint, const std::string& file, const RuleEdges& edges) {
    // Looking up a keyword not seen before inserts 0, so new ones need no setup.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::string> reported;
    // A depth-first walk in which path holds the keywords from the start to the current one. It is
    // a std::function because the lambda calls itself.
    std::function<void(const std::string&)> visit = [&](const std::string& k) {
        state[k] = 1;
        path.push_back(k);
        auto it = edges.find(k);
        // A keyword that is only a target has no entry in edges; it is simply marked done.
        if (it != edges.end()) {
            for (const auto& next : it->second) {
                if (state[next] == 1) {
                    // Only the part of the path from next onwards is the cycle: with path A, C, B
                    // and an edge from B to C, it is C, B, and A is left out.
                    auto from = std::find(path.begin(), path.end(), next);
                    std::vector<std::string> cycle(from, path.end());
                    auto minIt = std::min_element(cycle.begin(), cycle.end());
                    // Starting at the smallest keyword makes the text independent of where the
                    // walk entered: C, B becomes B, C and reads "B -> C -> B". A keyword that
                    // names itself gives "A -> A".
                    std::rotate(cycle.begin(), minIt, cycle.end());
                    std::string text;
                    for (auto& c : cycle) text += c + " -> ";
                    text += cycle.front();
                    if (reported.insert(text).second) lint.error(file, cycle.front(), "rules form a cycle: " + text);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        // Done keywords are not walked again, and an edge to one closes no cycle: two rules that
        // both lead to D are not reported.
        state[k] = 2;
    };
    for (const auto& [k, targets] : edges)
        if (state[k] == 0) visit(k);
}

}  // namespace ppdetool::lint
