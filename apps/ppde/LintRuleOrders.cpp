// Conflicts in both orders. A conflict rule of A (either kind) forbids A = P
// while B = Q. Chosen the other way round, B = Q while A = P, only B's rules
// can ask or refuse, so B's rules for a value covering Q must name A with a
// pattern covering P; otherwise that order reaches the combination without a
// word. An own pattern "__ALL__" forbids no combination (it asks on any change).
#include <algorithm>
#include <map>
#include <vector>

#include "LintChecks.h"
#include "panes/controls/ValuePattern.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using foundation::Value;

namespace ppdetool::lint {

namespace {

struct Mention {
    std::string keyword, pattern;
};
// Own pattern -> the pairs named below it, in the description's order.
using Mentions = std::vector<std::pair<std::string, std::vector<Mention>>>;

void collectMentions(const Value& level, std::vector<Mention>& out) {
    for (const auto& [kw, patterns] : level.dictionaryOr()) {
        if (kw == "title" || kw == "message") continue;
        for (const auto& [pattern, entry] : patterns.dictionaryOr()) {
            if (pattern == "title" || pattern == "message") continue;
            out.push_back({kw, pattern});
            if (!entry.dictionaryOr().contains("restore")) collectMentions(entry, out);
        }
    }
}

Mentions mentionsOf(const ppde::ControlDescription& d) {
    Mentions m;
    for (const char* rule : {"conflict", "unrestorable_conflict"})
        for (const auto& [own, level] : d.rule(rule)) {
            if (own == "title" || own == "message") continue;
            auto at = std::find_if(m.begin(), m.end(), [&](const auto& entry) { return entry.first == own; });
            if (at == m.end()) at = m.insert(m.end(), {own, {}});
            collectMentions(level, at->second);
        }
    return m;
}

// Whether every value that `inner` matches is matched by `outer`.
bool covers(const std::string& outer, const std::string& inner) {
    using ppde::ValuePattern;
    using Kind = ValuePattern::Parsed::Kind;
    if (outer == inner || outer == ValuePattern::kAll) return true;
    const ValuePattern::Parsed o = ValuePattern::parse(outer), i = ValuePattern::parse(inner);
    if (o.kind == Kind::Less && i.kind == Kind::Less) return i.bound <= o.bound;
    if (o.kind == Kind::Greater && i.kind == Kind::Greater) return i.bound >= o.bound;
    if (i.kind != Kind::Literal) return false;
    return ValuePattern::conflictedType(outer, inner) != ppde::MatchType::None;
}

bool mirrored(const Mentions& other, const std::string& otherValue, const std::string& keyword,
              const std::string& value) {
    for (const auto& [own, named] : other) {
        if (!covers(own, otherValue)) continue;
        for (const auto& m : named)
            if (m.keyword == keyword && covers(m.pattern, value)) return true;
    }
    return false;
}

}  // namespace

void checkRulesInBothOrders(LintContext& lint, const std::string& file, const ppde::UIDescription& ui) {
    std::map<std::string, Mentions> byKeyword;
    std::map<std::string, std::string> controlOf;
    for (const auto& [name, value] : ui.dictionary()) {
        ppde::ControlDescription d(value.dictionaryOr());
        if (d.mainKeyword().empty() || byKeyword.count(d.mainKeyword())) continue;
        byKeyword[d.mainKeyword()] = mentionsOf(d);
        controlOf[d.mainKeyword()] = name;
    }
    for (const auto& [keyword, mentions] : byKeyword) {
        struct Missing {
            int count = 0;
            std::string first;
        };
        std::map<std::string, Missing> missing;  // other keyword -> combinations without a mirror
        for (const auto& [own, named] : mentions) {
            if (own == ppde::ValuePattern::kAll) continue;
            for (const auto& m : named) {
                auto other = byKeyword.find(m.keyword);
                if (other == byKeyword.end() || m.keyword == keyword) continue;  // unknown ones are errors already
                if (mirrored(other->second, m.pattern, keyword, own)) continue;
                Missing& slot = missing[m.keyword];
                if (slot.count++ == 0) slot.first = "\"" + own + "\" with " + m.keyword + " \"" + m.pattern + "\"";
            }
        }
        for (const auto& [other, slot] : missing)
            lint.warning(file, controlOf[keyword],
                         "a conflict with " + other + " has no mirror in " + other + "'s rules (" + slot.first +
                             (slot.count > 1 ? ", and " + std::to_string(slot.count - 1) + " more" : "") +
                             "): chosen in the other order it passes without a question");
    }
}

}  // namespace ppdetool::lint
