// ppde lint BUNDLE: checks a product bundle (the panel's bundle with its pane
// plug-ins) and prints every problem as "FILE: CONTROL: message", FILE
// relative to the bundle. Errors make the command exit 1; warnings (icons the
// description asks for but the bundle lacks) are printed but do not.
#include <cups/ppd.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "Command.h"
#include "RenderLint.h"
#include "foundation/Bundle.h"
#include "foundation/NumberText.h"
#include "foundation/PathComponent.h"
#include "foundation/PropertyList.h"
#include "options/PpdFile.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/UIDescription.h"
#include "panes/controls/ValuePattern.h"
#include "toolkit/UiLoader.h"

using namespace ppdetool;
using foundation::Array;
using foundation::Bundle;
using foundation::Dictionary;
using foundation::Value;
namespace fs = std::filesystem;

namespace {

struct Problem {
    bool error = true;
    std::string file;
    std::string control;
    std::string text;
};

// The texts of a description that are keys of the "UI" string table.
std::vector<std::string> textKeysOf(const Dictionary& d) {
    std::vector<std::string> keys;
    auto add = [&](const std::string& k) {
        if (!k.empty()) keys.push_back(k);
    };
    for (const auto& [key, value] : d) {
        bool labelKey = key == "text" || key == "text_for_message" || key == "groupTitle" || key == "head_text" ||
                        key == "button_text" || key == "min_icon_text" || key == "max_icon_text" ||
                        (key.rfind("text_", 0) == 0 && key != "text_type");
        if (labelKey) add(value.stringOr());
    }
    for (const Value& c : d["choices"].arrayOr()) add(c.dictionaryOr().stringFor("text"));
    std::function<void(const Value&)> titles = [&](const Value& v) {
        for (const auto& [key, value] : v.dictionaryOr()) {
            if (key == "title" || key == "message")
                add(value.stringOr());
            else
                titles(value);
        }
    };
    titles(d["unrestorable_conflict"]);
    return keys;
}

bool isNumberText(const std::string& s) { return foundation::decimalNumber(s).has_value(); }

// A pattern is a literal, "__LESS__:n", "__GREATER__:n" or (where allowed) "__ALL__".
std::string patternError(const std::string& pattern, bool allowAll) {
    for (std::string_view prefix : {ppde::ValuePattern::kLess, ppde::ValuePattern::kGreater}) {
        if (pattern.rfind(prefix, 0) == 0) {
            if (!isNumberText(pattern.substr(prefix.size())))
                return "malformed pattern \"" + pattern + "\": no number after \"" + std::string(prefix) + "\"";
            return "";
        }
    }
    if (pattern == ppde::ValuePattern::kAll && !allowAll) return "\"__ALL__\" is only an own pattern of \"conflict\"";
    if (pattern.rfind("__", 0) == 0 && pattern != ppde::ValuePattern::kAll)
        return "malformed pattern \"" + pattern + "\"";
    return "";
}

class ProductLint {
public:
    explicit ProductLint(const std::string& path) : root_(fs::weakly_canonical(path)), main_(root_.string()) {}

    std::vector<Problem> run() {
        if (!main_.hasInfo()) {
            error("Contents/Info.plist", "", main_.infoError().empty() ? "missing" : main_.infoError());
            return problems_;
        }
        loadBundles();
        checkInfo();
        std::string uiPath = ppde::UIDescription::pathForBundle(main_);
        auto ui = readDescription(uiPath);
        if (ui) {
            checkDescription(uiPath, *ui);
            checkRulesInBothOrders(uiPath, *ui);
            checkCooperations(uiPath, *ui);
            for (auto& b : bundles_) checkTexts(uiPath, *ui, *b);
            for (auto& b : bundles_) checkInterfaceFiles(*b, *ui);
            checkIcons(uiPath, *ui);
        }
        for (auto& b : plugins_) checkPlugInDescription(*b);
        checkProductResources(ui ? &*ui : nullptr);
        for (auto& b : bundles_) checkTablesAgree(*b);
        return problems_;
    }

private:
    std::string rel(const std::string& path) const {
        std::error_code ec;
        auto r = fs::relative(path, root_, ec);
        return ec || r.empty() ? path : r.string();
    }
    void error(const std::string& file, const std::string& control, const std::string& text) {
        add({true, rel(file), control, text});
    }
    // A rule may name the same missing keyword under several patterns: report it once.
    void add(Problem p) {
        for (const auto& q : problems_)
            if (q.error == p.error && q.file == p.file && q.control == p.control && q.text == p.text) return;
        problems_.push_back(std::move(p));
    }
    void warning(const std::string& file, const std::string& control, const std::string& text) {
        add({false, rel(file), control, text});
    }

    void loadBundles() {
        bundles_.push_back(std::make_shared<Bundle>(main_.path()));
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(main_.plugInsPath(), ec)) {
            if (e.is_directory() && e.path().extension() == ".bundle") {
                auto b = std::make_shared<Bundle>(e.path().string());
                plugins_.push_back(b);
                bundles_.push_back(b);
            }
        }
        std::sort(plugins_.begin(), plugins_.end(), [](auto& a, auto& b) { return a->path() < b->path(); });
    }

    void checkInfo() {
        std::string info = main_.contentsPath() + "/Info.plist";
        for (const char* key : {"CFBundleName", "CFBundleExecutable", "NSPrincipalClass", "CFBundleDevelopmentRegion",
                                "CFBundleShortVersionString", "CFBundleVersion", "NWBuildVersion", "NWPOD"})
            if (main_.infoString(key).empty()) error(info, key, "missing");
        for (auto& b : plugins_) {
            std::string file = b->contentsPath() + "/Info.plist";
            if (!b->hasInfo()) {
                error(file, "", "missing");
                continue;
            }
            for (const char* key : {"CFBundleName", "CFBundleExecutable", "NSPrincipalClass", "CFBundleDevelopmentRegion"})
                if (b->infoString(key).empty()) error(file, key, "missing");
        }
    }

    std::optional<ppde::UIDescription> readDescription(const std::string& path) {
        if (path.empty() || !fs::exists(path)) {
            error(main_.resourcesPath(), "", "no UI description (NWPOD \"" + main_.infoString("NWPOD") + "\")");
            return std::nullopt;
        }
        auto ui = ppde::UIDescription::readFile(path);
        if (!ui) {
            error(path, "", ui.error());
            return std::nullopt;
        }
        return *ui;
    }

    // ---- the UI description -------------------------------------------------
    // `known` adds keywords of the panel's description: a pane's own description
    // may name options of other panes, which share the one store.
    void checkDescription(const std::string& file, const ppde::UIDescription& ui,
                          const std::set<std::string>& known = {}) {
        keywords_ = known;
        heights_.clear();
        for (const auto& [name, value] : ui.dictionary())
            if (value.isDictionary() && !value.dictionaryOr().stringFor("mainKeyword").empty())
                keywords_.insert(value.dictionaryOr().stringFor("mainKeyword"));
        std::map<std::string, std::set<std::string>> edges;
        for (const auto& [name, value] : ui.dictionary()) {
            if (!value.isDictionary()) {
                error(file, name, "the description is not a dictionary");
                continue;
            }
            ppde::ControlDescription d(value.dictionaryOr());
            checkControl(file, name, d, ui);
            checkRules(file, name, d, edges);
        }
        reportCycles(file, edges);
    }

    void checkControl(const std::string& file, const std::string& name, const ppde::ControlDescription& d,
                      const ppde::UIDescription& ui) {
        for (auto& e : d.formatErrors()) error(file, name, e);
        if (d.has("control_type") && d.type() == ppde::ControlType::None)
            error(file, name, "unknown control type \"" + d.controlTypeText() + "\"");
        if (d.type() == ppde::ControlType::TextFieldNumber && (!d.has("min") || !d.has("max")))
            error(file, name, "a numeric field needs \"min\" and \"max\"");
        std::set<std::string> choices;
        for (auto& c : d.choices())
            if (!c.separator) choices.insert(c.choice);
        bool picks = d.type() == ppde::ControlType::PopupButton || d.type() == ppde::ControlType::RadioButton ||
                     d.type() == ppde::ControlType::HRadioButton || d.type() == ppde::ControlType::CheckBox ||
                     (d.type() == ppde::ControlType::Slider && d.hasChoices());
        for (const char* key : {"default", "defchoice"}) {
            auto v = d.optionalString(key);
            if (picks && v && !v->empty() && !choices.count(*v))
                error(file, name, std::string("\"") + key + "\" \"" + *v + "\" is not one of the choices");
        }
        auto enableChoice = d.optionalString("other_controls_enable_choice");
        if (enableChoice && picks && !choices.count(*enableChoice))
            error(file, name, "\"other_controls_enable_choice\" \"" + *enableChoice + "\" is not one of the choices");
        for (const char* key : {"other_controls", "other_controls_ww"})
            for (const Value& child : d.dictionary()[key].arrayOr()) {
                if (!ui.contains(child.stringOr())) {
                    error(file, name, std::string("\"") + key + "\" names the unknown control \"" + child.stringOr() + "\"");
                    continue;
                }
                int64_t h = heightWithChildren(ui, child.stringOr(), 0);
                if (h > 72)
                    warning(file, name, "the child \"" + child.stringOr() + "\" needs " + std::to_string(h) +
                                            " points but a child's frame is 72 high");
            }
    }

    // The height a control's view needs: its own (the builder's rule, with a
    // radio row of 24 points as the matrix draws it) and its children's rows.
    // Answers are kept per control and depth: a description whose levels each
    // list the next control many times would otherwise be walked once per path.
    int64_t heightWithChildren(const ppde::UIDescription& ui, const std::string& name, int depth) {
        auto known = heights_.find({name, depth});
        if (known != heights_.end()) return known->second;
        int64_t h = ownHeightWithChildren(ui, name, depth);
        heights_[{name, depth}] = h;
        return h;
    }

    int64_t ownHeightWithChildren(const ppde::UIDescription& ui, const std::string& name, int depth) {
        auto d = ui.find(name);
        if (!d || depth > 8) return 0;
        const std::string label = d->stringFor("text");
        const int lines = 1 + int(std::count(label.begin(), label.end(), '\r'));
        const bool grouped = d->has("isGroupMain") && !d->boolFor("isGroupMain") && d->has("groupTitle");
        int h = 0;
        switch (d->type()) {
        case ppde::ControlType::CheckBox: h = 24 * (grouped ? lines + 1 : lines); break;
        case ppde::ControlType::TextFieldText:
        case ppde::ControlType::SecureTextFieldText:
        case ppde::ControlType::TextFieldNumber: h = (grouped ? 48 : 24) + (label.empty() ? 0 : 24); break;
        case ppde::ControlType::PopupButton: h = label.empty() ? 24 : 48; break;
        case ppde::ControlType::Slider: h = (label.empty() ? 24 : 48) + 24; break;
        case ppde::ControlType::RadioButton:
        case ppde::ControlType::HRadioButton: h = 24 * int(d->choiceCount()) + (label.empty() ? 0 : 24); break;
        case ppde::ControlType::DatePicker: h = label.empty() ? 179 : 203; break;
        default: break;
        }
        int64_t rows = 0;
        for (const auto& child : d->childNames()) {
            auto c = ui.find(child);
            if (c && !c->boolFor("holizontally")) rows += heightWithChildren(ui, child, depth + 1);
        }
        return h + rows;
    }

    void unknownKeyword(const std::string& file, const std::string& name, const std::string& rule, const std::string& kw) {
        if (!keywords_.count(kw))
            error(file, name, "\"" + rule + "\" names the keyword \"" + kw + "\" that no control has");
    }

    void checkRules(const std::string& file, const std::string& name, const ppde::ControlDescription& d,
                    std::map<std::string, std::set<std::string>>& edges) {
        const std::string own = d.mainKeyword();
        for (const char* rule : {"condition", "logical_sum_condition", "cooperation", "hide"}) {
            for (const auto& [pattern, entry] : d.rule(rule)) {
                if (pattern.rfind("__", 0) == 0)
                    error(file, name, std::string("\"") + rule + "\" takes only literal own values, not \"" + pattern + "\"");
                if (!entry.isDictionary()) {
                    error(file, name, std::string("\"") + rule + "\" entry \"" + pattern + "\" is not a dictionary");
                    continue;
                }
                for (const auto& [kw, setting] : entry.dictionaryOr()) {
                    unknownKeyword(file, name, rule, kw);
                    checkSetting(file, name, rule, kw, setting);
                    if (std::string(rule) != "hide" && !own.empty()) edges[own].insert(kw);
                }
            }
        }
        for (const auto& [pattern, entry] : d.rule("conflict")) {
            if (auto e = patternError(pattern, true); !e.empty()) error(file, name, "\"conflict\": " + e);
            checkConflictLevel(file, name, "conflict", entry, false);
        }
        for (const auto& [pattern, entry] : d.rule("unrestorable_conflict")) {
            if (pattern == "title" || pattern == "message") continue;
            if (auto e = patternError(pattern, false); !e.empty()) error(file, name, "\"unrestorable_conflict\": " + e);
            checkConflictLevel(file, name, "unrestorable_conflict", entry, true);
        }
    }

    void checkSetting(const std::string& file, const std::string& name, const std::string& rule, const std::string& kw,
                      const Value& setting) {
        if (rule == "cooperation") {
            if (!setting.isString() && !setting.isNumber())
                error(file, name, "\"cooperation\" gives \"" + kw + "\" a value that is not a text");
            return;
        }
        bool ok = setting.isBool();
        if (rule == "condition" && setting.isDictionary()) {
            ok = true;
            for (const auto& [choice, flag] : setting.dictionaryOr())
                if (!flag.isBool()) ok = false;
        }
        if (!ok) error(file, name, "\"" + rule + "\" setting for \"" + kw + "\" is not a property-list boolean");
    }

    // One level of "conflict" or "unrestorable_conflict": keyword -> { pattern -> entry }.
    void checkConflictLevel(const std::string& file, const std::string& name, const std::string& rule, const Value& level,
                            bool unrestorable) {
        if (!level.isDictionary()) {
            error(file, name, "\"" + rule + "\" entry is not a dictionary");
            return;
        }
        for (const auto& [kw, patterns] : level.dictionaryOr()) {
            if (kw == "title" || kw == "message") continue;
            unknownKeyword(file, name, rule, kw);
            for (const auto& [pattern, entry] : patterns.dictionaryOr()) {
                if (pattern == "title" || pattern == "message") continue;
                if (auto e = patternError(pattern, false); !e.empty()) error(file, name, "\"" + rule + "\": " + e);
                checkConflictEntry(file, name, rule, entry, unrestorable);
            }
        }
    }

    void checkConflictEntry(const std::string& file, const std::string& name, const std::string& rule, const Value& entry,
                            bool unrestorable) {
        const Dictionary& e = entry.dictionaryOr();
        if (!unrestorable && e.contains("restore")) {
            const Value& restore = e["restore"];
            if (restore.isDictionary()) {
                for (const auto& [kw, v] : restore.dictionaryOr()) unknownKeyword(file, name, rule, kw);
            } else if (!restore.isString()) {
                error(file, name, "\"restore\" is neither a text nor a dictionary");
            }
            return;
        }
        bool onlyTexts = std::all_of(e.begin(), e.end(), [](auto& kv) { return kv.first == "title" || kv.first == "message"; });
        if (unrestorable && onlyTexts && !e.empty()) return;
        if (e.empty() || onlyTexts) {
            error(file, name, "\"" + rule + "\" entry closes no rule");
            return;
        }
        checkConflictLevel(file, name, rule, entry, unrestorable);
    }

    // Condition, logical-sum and cooperation rules announce the keywords they
    // touch; a cycle among them would post names back and forth without end.
    void reportCycles(const std::string& file, const std::map<std::string, std::set<std::string>>& edges) {
        std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
        std::vector<std::string> path;
        std::set<std::string> reported;
        std::function<void(const std::string&)> visit = [&](const std::string& k) {
            state[k] = 1;
            path.push_back(k);
            auto it = edges.find(k);
            if (it != edges.end()) {
                for (const auto& next : it->second) {
                    if (state[next] == 1) {
                        auto from = std::find(path.begin(), path.end(), next);
                        std::vector<std::string> cycle(from, path.end());
                        auto minIt = std::min_element(cycle.begin(), cycle.end());
                        std::rotate(cycle.begin(), minIt, cycle.end());
                        std::string text;
                        for (auto& c : cycle) text += c + " -> ";
                        text += cycle.front();
                        if (reported.insert(text).second) error(file, cycle.front(), "rules form a cycle: " + text);
                    } else if (state[next] == 0) {
                        visit(next);
                    }
                }
            }
            path.pop_back();
            state[k] = 2;
        };
        for (const auto& [k, targets] : edges)
            if (state[k] == 0) visit(k);
    }

    // ---- rules in both orders ----------------------------------------------------
    // A conflict rule of A (either kind) forbids A = P while B = Q. Chosen the
    // other way round, B = Q while A = P, only B's rules can ask or refuse, so
    // B's rules for a value covering Q must name A with a pattern covering P;
    // otherwise that order reaches the combination without a word. An own
    // pattern "__ALL__" forbids no combination (it asks on any change).
    struct Mention {
        std::string keyword, pattern;
    };
    // Own pattern -> the pairs named below it, in the description's order.
    using Mentions = std::vector<std::pair<std::string, std::vector<Mention>>>;

    static void collectMentions(const Value& level, std::vector<Mention>& out) {
        for (const auto& [kw, patterns] : level.dictionaryOr()) {
            if (kw == "title" || kw == "message") continue;
            for (const auto& [pattern, entry] : patterns.dictionaryOr()) {
                if (pattern == "title" || pattern == "message") continue;
                out.push_back({kw, pattern});
                if (!entry.dictionaryOr().contains("restore")) collectMentions(entry, out);
            }
        }
    }

    static Mentions mentionsOf(const ppde::ControlDescription& d) {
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
    static bool covers(const std::string& outer, const std::string& inner) {
        using ppde::ValuePattern;
        if (outer == inner || outer == ValuePattern::kAll) return true;
        auto bound = [](const std::string& pattern, std::string_view prefix, double& n) {
            if (pattern.rfind(prefix, 0) != 0) return false;
            n = foundation::textDoubleValue(pattern.substr(prefix.size()));
            return true;
        };
        double a = 0, b = 0;
        if (bound(outer, ValuePattern::kLess, a) && bound(inner, ValuePattern::kLess, b)) return b <= a;
        if (bound(outer, ValuePattern::kGreater, a) && bound(inner, ValuePattern::kGreater, b)) return b >= a;
        if (inner.rfind("__", 0) == 0) return false;
        return ValuePattern::conflictedType(outer, inner) != ppde::MatchType::None;
    }

    static bool mirrored(const Mentions& other, const std::string& otherValue, const std::string& keyword,
                         const std::string& value) {
        for (const auto& [own, named] : other) {
            if (!covers(own, otherValue)) continue;
            for (const auto& m : named)
                if (m.keyword == keyword && covers(m.pattern, value)) return true;
        }
        return false;
    }

    void checkRulesInBothOrders(const std::string& file, const ppde::UIDescription& ui) {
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
                warning(file, controlOf[keyword],
                        "a conflict with " + other + " has no mirror in " + other + "'s rules (" + slot.first +
                            (slot.count > 1 ? ", and " + std::to_string(slot.count - 1) + " more" : "") +
                            "): chosen in the other order it passes without a question");
        }
    }

    // A cooperation K = v forces T = w. When the user could set T before K
    // took v, and still can afterwards, the choice is changed without a word;
    // a T that v disables or hides is visibly governed by K, and one that
    // every other value of K disables was never the user's to choose.
    static bool freeUnder(const ppde::ControlDescription& d, const ppde::UIDescription& ui, const std::string& target,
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

    void checkCooperations(const std::string& file, const ppde::UIDescription& ui) {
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
                    warning(file, name,
                            "\"cooperation\" for \"" + own + "\" changes " + target + " to \"" + forced +
                                "\", which the user can choose, without a question: disable or hide it for \"" +
                                own + "\", or ask with a \"conflict\" rule");
                }
            }
        }
    }

    // ---- texts -----------------------------------------------------------------
    void checkTexts(const std::string& uiFile, const ppde::UIDescription& ui, const Bundle& bundle) {
        auto langs = bundle.localizations();
        if (langs.empty()) return;
        for (const auto& lproj : langs) {
            std::string table = bundle.resourcesPath() + "/" + lproj + ".lproj/UI.strings";
            if (!fs::exists(table)) {
                error(table, "", "missing: the descriptions' texts have no table in this language");
                continue;
            }
            auto read = foundation::PropertyList::readFile(table);
            if (!read || !read->isDictionary()) {
                error(table, "", read ? "not a dictionary" : read.error());
                continue;
            }
            const Dictionary& texts = read->dictionaryOr();
            std::set<std::string> reported;
            for (const auto& [name, value] : ui.dictionary())
                for (const auto& key : textKeysOf(value.dictionaryOr()))
                    if (!texts.contains(key) && reported.insert(key).second)
                        error(table, name, "no text for \"" + key + "\"");
        }
    }

    // Every table of the development region is complete in the other languages.
    void checkTablesAgree(const Bundle& bundle) {
        std::string dev = bundle.infoString("CFBundleDevelopmentRegion");
        if (dev.empty()) return;
        std::string devDir = bundle.resourcesPath() + "/" + dev + ".lproj";
        std::error_code ec;
        for (auto& t : fs::directory_iterator(devDir, ec)) {
            if (t.path().extension() != ".strings") continue;
            auto reference = foundation::PropertyList::readFile(t.path().string());
            if (!reference || !reference->isDictionary()) {
                error(t.path().string(), "", reference ? "not a dictionary" : reference.error());
                continue;
            }
            for (const auto& lproj : bundle.localizations()) {
                if (lproj == dev) continue;
                std::string other = bundle.resourcesPath() + "/" + lproj + ".lproj/" + t.path().filename().string();
                auto table = foundation::PropertyList::readFile(other);
                if (!table || !table->isDictionary()) {
                    error(other, "", fs::exists(other) ? "not a string table" : "missing");
                    continue;
                }
                for (const auto& [key, text] : reference->dictionaryOr())
                    if (!table->dictionaryOr().contains(key)) error(other, "", "no text for \"" + key + "\"");
            }
        }
    }

    // ---- interface files and icons --------------------------------------------
    void checkInterfaceFiles(const Bundle& bundle, const ppde::UIDescription& ui) {
        std::error_code ec;
        for (auto& f : fs::directory_iterator(bundle.resourcesPath(), ec)) {
            if (f.path().extension() != ".ui") continue;
            QFile file(QString::fromStdString(f.path().string()));
            if (!file.open(QIODevice::ReadOnly)) {
                error(f.path().string(), "", "cannot be read");
                continue;
            }
            // The panel refuses a file past the loader's limits before Qt sees it.
            const QByteArray bytes = file.read(ppde::toolkit::UiLoader::kMaxFileBytes + 1);
            if (auto checked = ppde::toolkit::UiLoader::checkFile(f.path().string(), bytes); !checked) {
                error(f.path().string(), "", checked.error().substr(f.path().string().size() + 2));
                continue;
            }
            QXmlStreamReader xml(bytes);
            struct Widget {
                std::string name;
                bool optionView = false;
                bool named = false;  // has a tool tip naming its description
            };
            std::vector<Widget> widgets;
            // The panel's own files bind their views by object name; a pane's views
            // are bound only through their tool tips.
            const bool byToolTip = bundle.path() != main_.path();
            std::string property;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"widget") {
                    widgets.push_back({xml.attributes().value("name").toString().toStdString(),
                                       xml.attributes().value("class") == u"PPSPUI"});
                } else if (xml.isEndElement() && xml.name() == u"widget") {
                    if (widgets.empty()) continue;
                    if (byToolTip && widgets.back().optionView && !widgets.back().named)
                        warning(f.path().string(), widgets.back().name, "option view without a tool tip is never bound");
                    widgets.pop_back();
                } else if (xml.isStartElement() && xml.name() == u"property") {
                    property = xml.attributes().value("name").toString().toStdString();
                } else if (xml.isStartElement() && xml.name() == u"string" && property == "toolTip" && !widgets.empty() &&
                           widgets.back().optionView) {
                    std::string control = xml.readElementText().toStdString();
                    widgets.back().named = !control.empty();
                    if (!control.empty() && !ui.contains(control))
                        error(f.path().string(), widgets.back().name, "names the unknown control \"" + control + "\"");
                }
            }
            if (xml.hasError()) error(f.path().string(), "", xml.errorString().toStdString());
        }
    }

    void checkIcons(const std::string& uiFile, const ppde::UIDescription& ui) {
        auto need = [&](const std::string& control, const std::string& image) {
            if (main_.pathForResource(image, "png").empty())
                warning(uiFile, control, "icon \"" + image + ".png\" is missing");
        };
        for (const auto& [name, value] : ui.dictionary()) {
            ppde::ControlDescription d(value.dictionaryOr());
            const std::string kw = d.mainKeyword();
            if (d.boolFor("isGroupMain"))
                need(name, d.has("groupIcon") ? d.stringFor("groupIcon") : std::string("group_icon"));
            if (!d.boolFor("isEnabledIcon")) continue;
            switch (d.type()) {
            case ppde::ControlType::CheckBox:
                need(name, kw + "_True");
                need(name, kw + "_False");
                break;
            case ppde::ControlType::PopupButton:
            case ppde::ControlType::RadioButton:
                for (auto& c : d.choices())
                    if (!c.separator && !c.choice.empty()) need(name, kw + "_" + c.choice);
                break;
            case ppde::ControlType::TextFieldNumber:
                need(name, kw);
                break;
            case ppde::ControlType::Slider:
                for (const char* key : {"icon", "min_icon", "max_icon"})
                    if (!d.stringFor(key).empty()) need(name, d.stringFor(key));
                break;
            default:
                break;
            }
        }
    }

    // A pane plug-in's own description (used when the panel gives none).
    void checkPlugInDescription(const Bundle& plugin) {
        std::string own = plugin.resourcesPath() + "/UI.plist";
        if (!fs::exists(own)) return;
        auto ui = ppde::UIDescription::readFile(own);
        if (!ui) {
            error(own, "", ui.error());
            return;
        }
        auto saved = keywords_;
        checkDescription(own, *ui, saved);
        checkTexts(own, *ui, plugin);
        keywords_ = saved;
    }

    // ---- product information, PPD, convert table, panes tree -------------------
    void checkProductResources(const ppde::UIDescription* ui) {
        std::string miscFile = main_.pathForResource("miscellaneous", "plist");
        if (miscFile.empty()) {
            error(main_.resourcesPath() + "/miscellaneous.plist", "", "missing");
            return;
        }
        auto misc = foundation::PropertyList::readFile(miscFile);
        Dictionary info;
        if (misc) info = misc->dictionaryOr()[main_.infoString("CFBundleName")].dictionaryOr();
        if (info.empty()) {
            error(miscFile, main_.infoString("CFBundleName"), "no product information for the bundle's CFBundleName");
            return;
        }
        for (const char* key : {"panesTreeFileName", "ppdFileName", "convertTableFileName", "productFolderName", "subFolderName"})
            if (info.stringFor(key).empty()) error(miscFile, key, "missing");
        // The folder names are joined below the user's configuration folder.
        for (const char* key : {"productFolderName", "subFolderName"})
            if (!info.stringFor(key).empty() && !foundation::isPathComponent(info.stringFor(key)))
                error(miscFile, key, "must be one folder name (no \"/\", not \".\" or \"..\")");
        checkPpd(main_.resourcesPath() + "/" + info.stringFor("ppdFileName"), ui);
        checkConvertTable(main_.pathForResource(info.stringFor("convertTableFileName"), "plist"),
                          info.stringFor("convertTableFileName"));
        checkPanesTree(main_.pathForResource(info.stringFor("panesTreeFileName"), "plist"),
                       info.stringFor("panesTreeFileName"));
    }

    void checkPpd(const std::string& path, const ppde::UIDescription* ui) {
        auto ppd = ppde::PpdFile::initWithContentsOfFile(path);
        if (!ppd) {
            error(path, "", fs::exists(path) ? "libcups cannot open the PPD" : "missing");
            return;
        }
        std::string info = main_.contentsPath() + "/Info.plist";
        for (const Value& key : main_.infoValue("PMPPDKeysSupported").arrayOr())
            if (!ppd->isExists(key.stringOr()))
                error(info, "PMPPDKeysSupported", "\"" + key.stringOr() + "\" is not an option of the PPD");
        if (!ui) return;
        // A control whose keyword is a PPD option marks its choices there: each must
        // exist, and the two defaults should agree (the host starts from the PPD's).
        for (const auto& [name, value] : ui->dictionary()) {
            ppde::ControlDescription d(value.dictionaryOr());
            if (d.mainKeyword().empty() || !ppd->isExists(d.mainKeyword())) continue;
            for (auto& c : d.choices())
                if (!c.separator && !c.choice.empty() && !ppd->isExists(d.mainKeyword(), c.choice))
                    error(path, name, "the PPD's option \"" + d.mainKeyword() + "\" lacks the choice \"" + c.choice + "\"");
            std::string ppdDefault = defaultChoice(*ppd, d.mainKeyword());
            auto own = d.defaultValue();
            if (own && !own->empty() && !ppdDefault.empty() && *own != ppdDefault)
                warning(path, name, "default \"" + *own + "\" differs from the PPD's default \"" + ppdDefault + "\"");
        }
    }

    // The libcups PPD API is deprecated but is the PPD reader of this system.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    static std::string defaultChoice(const ppde::PpdFile& ppd, const std::string& keyword) {
        ppd_option_t* option = ppdFindOption(ppd.ppdFile(), keyword.c_str());
        return option ? option->defchoice : "";
    }
#pragma GCC diagnostic pop

    void checkConvertTable(const std::string& path, const std::string& name) {
        if (path.empty()) {
            error(main_.resourcesPath() + "/" + name + ".plist", "", "missing");
            return;
        }
        auto table = foundation::PropertyList::readFile(path);
        if (!table || !table->isDictionary()) {
            error(path, "", table ? "not a dictionary" : table.error());
            return;
        }
        std::map<std::string, std::string> tags;
        for (const auto& [key, entry] : table->dictionaryOr()) {
            const std::string& tag = entry.dictionaryOr().stringFor("tagKey");
            if (tag.empty()) {
                error(path, key, "the entry has no tag key");
                continue;
            }
            if (auto [it, fresh] = tags.emplace(tag, key); !fresh)
                error(path, key, "tag key \"" + tag + "\" is also the tag key of \"" + it->second + "\"");
            const Array& items = entry.dictionaryOr()["items"].arrayOr();
            for (size_t i = 0; i < items.size(); ++i) {
                const Dictionary& item = items[i].dictionaryOr();
                const std::string& kw = item.stringFor("optionKeyword");
                if (!item.contains("optionKeyword") || !item.contains("tagValue"))
                    error(path, key, "item " + std::to_string(i) + " needs \"optionKeyword\" and \"tagValue\"");
                else if (kw.size() >= 2 && kw.compare(kw.size() - 2, 2, "%d") == 0 && i + 1 != items.size())
                    error(path, key, "the numbered item \"" + kw + "\" must come last: it matches every number");
            }
        }
    }

    void checkPanesTree(const std::string& path, const std::string& name) {
        if (path.empty()) {
            error(main_.resourcesPath() + "/" + name + ".plist", "", "missing");
            return;
        }
        auto tree = foundation::PropertyList::readFile(path);
        if (!tree || !tree->isDictionary()) {
            error(path, "", tree ? "not a dictionary" : tree.error());
            return;
        }
        auto checkBundle = [&](const std::string& item, const std::string& bundleName) {
            std::string plugin = bundleName.substr(0, bundleName.find('+'));
            if (!fs::exists(main_.plugInsPath() + "/" + plugin + ".bundle"))
                error(path, item, "the pane plug-in \"" + plugin + "\" is not in Contents/PlugIns");
        };
        std::function<void(const Dictionary&)> walk = [&](const Dictionary& node) {
            const std::string& item = node.stringFor("itemName");
            if (!node.stringFor("bundleName").empty()) checkBundle(item, node.stringFor("bundleName"));
            for (const auto& [key, dep] : node["dependency"].dictionaryOr()) {
                if (key == "mainKeyword") {
                    if (!keywords_.empty() && !keywords_.count(dep.stringOr()))
                        error(path, item, "\"dependency\" names the keyword \"" + dep.stringOr() + "\" that no control has");
                } else if (!dep.dictionaryOr().stringFor("bundleName").empty()) {
                    checkBundle(item, dep.dictionaryOr().stringFor("bundleName"));
                }
            }
            for (const Value& child : node["items"].arrayOr()) walk(child.dictionaryOr());
        };
        walk(tree->dictionaryOr());
    }

    fs::path root_;
    Bundle main_;
    std::vector<std::shared_ptr<Bundle>> bundles_;
    std::vector<std::shared_ptr<Bundle>> plugins_;
    std::set<std::string> keywords_;
    // Heights of the description being checked, by control name and depth.
    std::map<std::pair<std::string, int>, int64_t> heights_;
    std::vector<Problem> problems_;
};

}  // namespace

PPDE_COMMAND(lint, "lint", "BUNDLE [--render [--languages LIST] [--ppd FILE] [--pictures DIR]]") {
    Args args(words, {"--languages", "--ppd", "--pictures"});
    if (!args.ok() || args.positional().size() != 1) return usage("lint", args.error());
    const bool render = args.has("--render");
    if (!render && (args.has("--languages") || args.has("--ppd") || args.has("--pictures")))
        return usage("lint", "--languages, --ppd and --pictures go with --render");
    if (!fs::is_directory(args.positional(0))) return fail(args.positional(0) + ": not a bundle folder");
    bool errors = false;
    for (const auto& p : ProductLint(args.positional(0)).run()) {
        std::cout << p.file << ": " << (p.control.empty() ? "" : p.control + ": ") << (p.error ? "" : "warning: ")
                  << p.text << "\n";
        errors = errors || p.error;
    }
    if (render) {
        RenderLintOptions options{args.positional(0), args.value("--ppd", ""), splitList(args.value("--languages", "")),
                                  args.value("--pictures", "")};
        if (!options.pictures.empty() && !fs::is_directory(options.pictures))
            return fail(options.pictures + ": not a folder");
        errors = renderLint(options) != 0 || errors;
    }
    return errors ? 1 : 0;
}
