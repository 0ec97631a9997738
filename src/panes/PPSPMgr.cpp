/*
 * Keeps the registered option controls by main keyword and runs the rules that tie options
 * together when one changes. A posted keyword leads to _validateMainKeyword, which gives the new
 * value to the keyword's other views, checks the unrestorable and then the restorable conflicts,
 * and sets the enabling of dependent controls. An accepted change also hides, cooperates and
 * becomes the old value for the next check. Keywords touched on the way are collected and posted
 * last, so their own rules run too. Each entry also records where its value came from, and
 * previews run the same conflict checks without writing.
 */
#include "panes/PPSPMgr.h"

#include <algorithm>

#include "foundation/MainThread.h"
#include "foundation/ScopeGuard.h"
#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "foundation/SecretText.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/ValuePattern.h"
#include "toolkit/Presenter.h"
#include "toolkit/UserInput.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::formatText;
using foundation::Value;

namespace {

// Passed to conflictInfo in place of a value: a conflict pattern that matches it makes the option
// ask at every single change, whatever was chosen.
const char* const kAll = "__ALL__";
const char* const kTitle = "title";
const char* const kMessage = "message";
const char* const kParamater = "Paramater";  // spelled so by every writer and reader

// The size is tested first because the subtraction is unsigned and would wrap for a text shorter
// than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Rule values may be texts, booleans or numbers; options hold texts.
std::string ruleText(const Value& v) {
    if (v.isBool()) return v.boolRaw() ? "True" : "False";
    if (v.isString()) return *v.string();
    return v.description();
}

bool isTitleOrMessage(const std::string& key) { return key == kTitle || key == kMessage; }

// True for an empty entry too, so a rule that ends in an empty dictionary still refuses, only
// without texts of its own.
bool holdsOnlyTitleAndMessage(const Dictionary& entry) {
    for (const auto& [key, value] : entry)
        if (!isTitleOrMessage(key)) return false;
    return true;
}

// A value that is not a text counts as absent, so the caller's fallback text is used.
std::optional<std::string> optionalText(const Dictionary& d, const char* key) {
    const Value* v = d.find(key);
    if (!v || !v->isString()) return std::nullopt;
    return *v->string();
}

}  // namespace

PPSPMgr::PPSPMgr() = default;

PPSPMgr::~PPSPMgr() = default;

void PPSPMgr::setPdeResourcePath(const std::string& path) {
    // The first non-empty path stays; later calls change nothing.
    if (!pdeResourcePath_.empty() || path.empty()) return;
    pdeResourcePath_ = path;
    // For a language folder localized() reads the string table at the path itself, so no bundle is
    // made.
    if (endsWith(path, ".lproj") || endsWith(path, ".lproj/")) return;
    // A bundle's resources folder stands for its bundle.
    std::string root = path;
    while (endsWith(root, "/")) root.pop_back();
    // For example "/a/X.bundle/Contents/Resources/" first loses its trailing slash and then
    // becomes "/a/X.bundle". A path without this ending is taken as the bundle itself.
    if (endsWith(root, "/Contents/Resources")) root.resize(root.size() - std::string("/Contents/Resources").size());
    resourceBundle_ = std::make_shared<foundation::Bundle>(root);
}

// ---------------------------------------------------------------- registry

const PPSPMgr::Entry* PPSPMgr::entryOf(const std::string& mainKeyword) const {
    // The index holds positions in entries_, which stay right while entries are only appended.
    auto it = index_.find(mainKeyword);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

PPSPMgr::Entry* PPSPMgr::entryOf(const std::string& mainKeyword) {
    auto it = index_.find(mainKeyword);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Registers the control under its keyword, then its children in the same way. Several controls may
// share a keyword; the first one creates the entry and gives it its first seen value.
void PPSPMgr::addControl(PPSPUI* control) {
    PPDE_ASSERT_MAIN_THREAD();
    if (!control) return;
    const std::string keyword = control->mainKeyword();
    if (keyword.empty()) return;  // holds no option: neither it nor its children are registered
    Entry* entry = entryOf(keyword);
    if (!entry) {
        // Must come before the push: the current size is the position that the new entry is about
        // to take.
        index_.emplace(keyword, entries_.size());
        // What the views show at registration is the value the source "default" stands for.
        entries_.push_back(Entry{keyword, {}, {}, control->getStringValue().value_or(""), {}, {}, {}});
        entry = &entries_.back();
        // Observe each keyword exactly once, however many controls share it.
        entry->observation = NotifyUnit::addObserver(
            [this](const foundation::Notification& n) { validateMainKeyword(n); }, keyword,
            foundation::SenderFilter{[this, keyword](const void* sender) { return hearsFrom(keyword, sender); }});
    }
    // Registering the same control again adds no second reference, so it is not written twice per
    // change.
    bool known = false;
    for (const auto& c : entry->controls) known = known || c.data() == control;
    if (!known) entry->controls.emplace_back(control);

    // The children may append to entries_, so the entry pointer is not used past this point.
    for (PPSPUI* child : control->childControls()) addControl(child);
}

bool PPSPMgr::hearsFrom(const std::string& mainKeyword, const void* sender) const {
    // Posts without a sender and the store's own posts are heard. From other senders only the live
    // controls registered here count, so a control of another store with the same keyword does not
    // set off these rules.
    if (!sender || sender == this) return true;
    const Entry* entry = entryOf(mainKeyword);
    if (!entry) return false;
    // A control's text field posts in the control's name.
    return std::any_of(entry->controls.begin(), entry->controls.end(),
                       [sender](const QPointer<PPSPUI>& c) { return c && c.data() == sender; });
}

bool PPSPMgr::isEmpty() const { return entries_.empty(); }

std::vector<std::string> PPSPMgr::mainKeywords() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.keyword);
    return keys;
}

// Returns a fresh list in order of registration, without destroyed controls. Callers loop over
// this copy, so controls registered meanwhile do not disturb the loop.
std::vector<PPSPUI*> PPSPMgr::controlsOf(const std::string& mainKeyword) const {
    std::vector<PPSPUI*> live;
    if (const Entry* e = entryOf(mainKeyword))
        for (const auto& c : e->controls)
            if (c) live.push_back(c.data());
    return live;
}

// The first live control speaks for the option wherever one value is needed. When it is destroyed,
// the next one registered takes over.
PPSPUI* PPSPMgr::firstControl(const std::string& mainKeyword) const {
    if (const Entry* e = entryOf(mainKeyword))
        for (const auto& c : e->controls)
            if (c) return c.data();
    return nullptr;
}

// ------------------------------------------------------------------ values

std::optional<std::string> PPSPMgr::getStringValue(const std::string& mainKeyword) const {
    // None can mean two things here: no live control has the keyword, or its first control holds
    // no value.
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return std::nullopt;
    return c->getStringValue();
}

void PPSPMgr::writeValue(const std::string& mainKeyword, const std::optional<std::string>& value) {
    for (PPSPUI* c : controlsOf(mainKeyword)) c->setStringValue(value);
}

void PPSPMgr::setStringValue(const std::string& mainKeyword, const std::optional<std::string>& value) {
    // Without source keeping, or for a keyword that is not registered, there is nothing to record
    // and the value is just written.
    Entry* e = keepsSources_ ? entryOf(mainKeyword) : nullptr;
    if (!e) {
        writeValue(mainKeyword, value);
        return;
    }
    // Taken from the control before the write, so that giving it the value it already holds
    // records no new source.
    const std::string before = firstControl(mainKeyword) ? firstControl(mainKeyword)->value().value_or("") : "";
    writeValue(mainKeyword, value);
    // Keeps the seen value in step with the write; otherwise noteOutsideChange would later take
    // this value for the user's own change.
    readBack(mainKeyword, e->seenValue);
    // A value given from outside without its rules keeps the explanation it
    // had, unless a scope names where the values come from now.
    if (e->seenValue != before && appliedKind_ != SourceKind::Settings) recordSource(mainKeyword, appliedKind_);
}

void PPSPMgr::updateOldValue(const std::string& mainKeyword) {
    for (PPSPUI* c : controlsOf(mainKeyword)) c->updateOldValue();
}

std::string PPSPMgr::currentValue(const std::string& mainKeyword) const {
    return getStringValue(mainKeyword).value_or("");
}

// A value the control could not show goes before the one it shows, so it is not lost when the
// values are collected. A control without a value gives an empty text, an unregistered keyword
// none.
std::optional<Value> PPSPMgr::valueOf(const std::string& keyword) const {
    PPSPUI* c = firstControl(keyword);
    if (!c) return std::nullopt;
    if (auto unsupported = c->getUnsportValue()) return Value(*unsupported);
    return Value(c->getStringValue().value_or(""));
}

Dictionary PPSPMgr::getAllValueDictionary() const {
    Dictionary values;
    for (const auto& e : entries_)
        if (auto value = valueOf(e.keyword)) values.set(e.keyword, std::move(*value));
    return values;
}

// Applies a whole dictionary in two passes: first the values are written, then the rules run for
// each key. While it runs, the collective flag keeps the rules for single user changes from
// asking.
void PPSPMgr::setSettings(const Dictionary& settings) {
    // Both come back as they were, also when a rule's alert or a view throws.
    auto collective = foundation::ScopeGuard::change(isCollectiveChange_, true);
    // cooperate() looks in this dictionary and leaves its keywords alone. The pointer is valid
    // only during this call, which is why the guard has to put the former one back.
    auto applying = foundation::ScopeGuard::change(collectiveSettings_, &settings);
    // The values are written before a rule is run, so the rules judge the complete set and not a
    // mixture of old and new values.
    for (const auto& [key, value] : settings) {
        Entry* e = keepsSources_ ? entryOf(key) : nullptr;
        if (!e) {
            writeValue(key, ruleText(value));
            continue;
        }
        // The seen value is the one last recorded, so a source is noted only where the dictionary
        // really changed something.
        const std::string before = e->seenValue;
        writeValue(key, ruleText(value));
        readBack(key, e->seenValue);
        if (e->seenValue != before) recordSource(key, appliedKind_);
    }
    // No value is passed, because the views already hold it; only the rules run.
    for (const auto& [key, value] : settings) _validateMainKeyword(key, std::nullopt);
}

// Sets a value and carries out the restorations of its conflict without asking. The result lists
// the keywords changed along with it, and is none when there was no conflict. Nothing is posted
// here, so the rules of the listed keywords have not run yet.
std::optional<std::vector<std::string>> PPSPMgr::setStringValueWithRestoreConfliction(const std::string& mainKeyword,
                                                                                     const std::string& value) {
    if (isEmpty()) return std::nullopt;
    // Looked up before anything is written, so the rule is judged against the present values of
    // the other options.
    auto record = conflictInfo(mainKeyword, value);
    std::vector<std::string> names;
    if (record) applyRestorations(*record, names, mainKeyword, value);
    setStringValue(mainKeyword, value);
    if (!record) return std::nullopt;
    return names;
}

// --------------------------------------------------------------- matching

int PPSPMgr::conflictedType(const std::string& pattern, const std::string& value) {
    return int(ValuePattern::conflictedType(pattern, value));
}

std::optional<ConflictRecord> PPSPMgr::conflictInfo(const std::string& mainKeyword, const std::string& value) const {
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return std::nullopt;
    // The first pattern that both matches the value and leads to a record decides. A pattern that
    // matches while its nested rule does not hold lets the search go on.
    for (const auto& [pattern, rule] : c->getConflictDictionary()) {
        const int type = conflictedType(pattern, value);
        if (type == 0) continue;
        auto record = findConflictInfo(rule.dictionaryOr(), type, ValuePattern::threshold(pattern, MatchType(type)));
        if (record) return record;
    }
    return std::nullopt;
}

// Finds the first pattern of `patterns` that the value matches; none when no pattern does.
static const Value* matchingEntry(const Dictionary& patterns, const std::string& value, bool skipTitles, int& type,
                                  std::string& threshold) {
    for (const auto& [pattern, entry] : patterns) {
        // Unrestorable rules keep their title and message beside the patterns; without this test
        // those keys would be compared with the value as if they were patterns.
        if (skipTitles && isTitleOrMessage(pattern)) continue;
        type = PPSPMgr::conflictedType(pattern, value);
        if (type == 0) continue;
        // The type and threshold belong to the returned entry and mean something only when one is
        // returned.
        threshold = ValuePattern::threshold(pattern, MatchType(type));
        return &entry;
    }
    return nullptr;
}

// Walks a nested rule of the form keyword, pattern, entry. Keywords side by side are alternatives
// whose results are merged, while an entry without "restore" holds further keywords, at least one
// of which must match too. The type and value passed in describe the changed option and go into
// the record unchanged.
std::optional<ConflictRecord> PPSPMgr::findConflictInfo(const Dictionary& rule, int conflictedTypeSelf,
                                                        const std::string& conflictedValueSelf) const {
    std::optional<ConflictRecord> record;
    for (const auto& [keyword, patterns] : rule) {
        if (!firstControl(keyword)) continue;  // an unregistered keyword never matches
        int type = 0;
        std::string threshold;
        const Value* entryValue = matchingEntry(patterns.dictionaryOr(), currentValue(keyword), false, type, threshold);
        if (!entryValue) continue;
        const Dictionary& entry = entryValue->dictionaryOr();
        // Example: the rule {"A": {"x": {"restore": "y"}}} with A at "x" gives a record that lists
        // A as conflicted and restores it to "y".
        if (const Value* restore = entry.find("restore")) {
            if (!record) record.emplace(conflictedTypeSelf, conflictedValueSelf);
            // A dictionary names the options to restore, so {"B": "1", "C": "2"} restores B and C.
            // A plain value restores the matched keyword itself.
            if (restore->isDictionary()) {
                for (const auto& [other, value] : *restore->dictionary()) record->addRestore(other, ruleText(value));
            } else {
                record->addRestore(keyword, ruleText(*restore));
            }
        } else {
            auto inner = findConflictInfo(entry, conflictedTypeSelf, conflictedValueSelf);
            // The outer keyword matched but nothing below it did, so it does not count as a
            // conflict.
            if (!inner) continue;
            if (record) record->merge(*inner);
            else record = std::move(inner);
        }
        // Added after the nested walk, so within one branch the inner keywords are listed before
        // the outer one.
        record->addConflicted(keyword, type, threshold);
    }
    return record;
}

// The unrestorable walk: the same nesting as "conflict", "title" and "message"
// at every level, stopping at the first match.
static std::optional<ConflictRecord> findUnrestorable(const PPSPMgr& store, const Dictionary& rule, int typeSelf,
                                                      const std::string& valueSelf) {
    for (const auto& [keyword, patternsValue] : rule) {
        // An unregistered keyword has no value to compare, so its branch cannot refuse anything.
        if (isTitleOrMessage(keyword) || !store.firstControl(keyword)) continue;
        const Dictionary& patterns = patternsValue.dictionaryOr();
        int type = 0;
        std::string threshold;
        const Value* entryValue =
            matchingEntry(patterns, store.getStringValue(keyword).value_or(""), true, type, threshold);
        if (!entryValue) continue;
        const Dictionary& entry = entryValue->dictionaryOr();
        std::optional<ConflictRecord> record;
        // An entry without further keywords ends the rule: the conditions on the way down all
        // held, and the change is refused.
        if (holdsOnlyTitleAndMessage(entry)) {
            record.emplace(typeSelf, valueSelf);
            record->title = optionalText(entry, kTitle);
            record->message = optionalText(entry, kMessage);
        } else {
            record = findUnrestorable(store, entry, typeSelf, valueSelf);
            // Nothing matched below this keyword, so the next keyword on this level is tried.
            if (!record) continue;
        }
        // An outer title or message replaces an inner one.
        for (const Dictionary* level : {&patterns, &rule}) {
            if (auto t = optionalText(*level, kTitle)) record->title = t;
            if (auto m = optionalText(*level, kMessage)) record->message = m;
        }
        record->addConflicted(keyword, type, threshold);
        return record;
    }
    return std::nullopt;
}

// A missing predicate counts as data not yet known, so no unrestorable rule refuses until one is
// set and returns true.
std::optional<ConflictRecord> PPSPMgr::findUnrestorableConflictInfo(const Dictionary& rule, int conflictedTypeSelf,
                                                                    const std::string& conflictedValueSelf) const {
    // Before the device data is known, the rules would judge against placeholder values.
    if (!deviceDataInitialized_ || !deviceDataInitialized_()) return std::nullopt;
    return findUnrestorable(*this, rule, conflictedTypeSelf, conflictedValueSelf);
}

// ---------------------------------------------------------------- messages

std::string PPSPMgr::localized(const std::string& key) const {
    // The key itself is the fallback when the table has no text for it, so a missing translation
    // still shows something readable.
    if (endsWith(pdeResourcePath_, ".lproj") || endsWith(pdeResourcePath_, ".lproj/")) {
        const Value* v = foundation::stringTableAt(pdeResourcePath_, "UI").find(key);
        return v && v->isString() ? *v->string() : key;
    }
    if (resourceBundle_) return foundation::localized(*resourceBundle_, key, "UI");
    return key;
}

// Falls back to the keyword itself when no live control can name it.
std::string PPSPMgr::keywordName(const std::string& mainKeyword) const {
    PPSPUI* c = firstControl(mainKeyword);
    return c ? c->mainKeywordText() : mainKeyword;
}

// For a limit the threshold is shown instead of the value: type Less with threshold "10" gives
// "Less Than 10".
std::string PPSPMgr::valueText(const std::string& mainKeyword, int type, const std::string& threshold) const {
    if (type == int(MatchType::Less)) return formatText(localized("Less Than %@"), {threshold});
    if (type == int(MatchType::Greater)) return formatText(localized("More Than %@"), {threshold});
    // Other types show the value the control holds at this moment, so messages about a value must
    // be built before that value is replaced.
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return "";
    // Controls without choice texts (fields, sliders without choices) show their value.
    if (auto text = c->getSelectedOptionText()) return localized(*text);
    return c->getStringValue().value_or("");
}

// Unlike valueText this describes a given value, which the control need not hold. A value without
// a choice text is shown as it is, and none gives an empty text.
std::string PPSPMgr::optionText(const std::string& mainKeyword, const std::optional<std::string>& value) const {
    if (!value) return "";
    PPSPUI* c = firstControl(mainKeyword);
    if (c)
        if (auto text = c->getOptionText(*value)) return localized(*text);
    return *value;
}

std::string PPSPMgr::conflictedLines(const ConflictRecord& record) const {
    std::string lines;
    // One line per conflicted option, for example "[Staple]:[Top Left]" followed by a carriage
    // return.
    for (const auto& keyword : record.conflictedKeyList)
        lines += formatText("[%@]:[%@]\r", {keywordName(keyword),
                                            valueText(keyword, record.typeOf(keyword), record.thresholdOf(keyword))});
    return lines;
}

std::string PPSPMgr::restoreLines(const ConflictRecord& record) const {
    std::string lines;
    for (const auto& keyword : record.restoreKeyList) {
        // Skips the same keywords as applyRestorations, so the question does not promise a change
        // that cannot be made.
        if (!firstControl(keyword)) continue;
        lines += formatText("[%@]:[%@]\r", {keywordName(keyword), optionText(keyword, record.restoreValueOf(keyword))});
    }
    return lines;
}

// Shows one or two buttons and returns the presenter's code. Callers compare it with
// AlertFirstButtonReturn, so the agreeing answer has to be button1.
int PPSPMgr::_alertDialogMessage(const std::string& message, const std::string& button1,
                                 const std::optional<std::string>& button2) const {
    toolkit::Alert alert;
    alert.messageText = message;
    alert.buttons.push_back(button1);
    if (button2) alert.buttons.push_back(*button2);
    return toolkit::presenter().runAlert(alert, nullptr);
}

// ---------------------------------------------------------------- pipeline

void PPSPMgr::validateMainKeyword(const foundation::Notification& notification) {
    // A value in the notification goes before the sender's own. With neither, as for the names
    // this store posts, it stays empty and the rules run on the values already in the views.
    std::optional<std::string> value;
    if (const Value* v = notification.userInfo.find(kParamater)) value = ruleText(*v);
    // A person changed one of the keyword's views: that view's value is the
    // keyword's new value, also when the view posts none (fields, radio rows,
    // sliders) and when it is not the view whose value counts.
    PPSPUI* sender = changedView(notification.name, notification.object);
    if (!value && sender) value = sender->getStringValue();
    _validateMainKeyword(notification.name, value, sender);
}

PPSPUI* PPSPMgr::changedView(const std::string& mainKeyword, const void* sender) const {
    // The sender is compared by address alone and not used as a control until it has been found in
    // the list.
    if (!sender || sender == this) return nullptr;
    for (PPSPUI* c : controlsOf(mainKeyword))
        if (c == sender) return c;
    return nullptr;
}

void PPSPMgr::_validateMainKeyword(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword) {
    _validateMainKeyword(mainKeyword, optionKeyword, nullptr);
}

void PPSPMgr::_validateMainKeyword(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword,
                                   PPSPUI* changed) {
    PPDE_ASSERT_MAIN_THREAD();  // the views it reads and writes live there
    if (isEmpty()) return;
    PPSPUI* control = firstControl(mainKeyword);
    if (!control) return;
    // Rules that lead back to a keyword while its own pipeline runs would
    // post names back and forth without end: stop the re-entry.
    if (running_.count(mainKeyword)) {
        // The insertion succeeds once per keyword, so a cycle that keeps coming back is logged a
        // single time.
        if (loggedCycles_.insert(mainKeyword).second)
            foundation::debugLog("### Rule cycle: the rules of " + mainKeyword +
                            " lead back to it; it is not validated again while its change runs.");
        return;
    }
    bool passed = false;
    {
        running_.insert(mainKeyword);
        // Clears the mark when the block is left, also by an exception; a mark left behind would
        // block the keyword for good. The lambda has its own copy of the keyword.
        foundation::ScopeGuard stillRunning([this, keyword = mainKeyword] { running_.erase(keyword); });
        // Every view of the option shows the new value: the same option in the
        // main pane and in a pane of the detailed settings must not show one
        // value while the other is printed. The view the person changed
        // already shows it.
        if (optionKeyword)
            for (PPSPUI* c : controlsOf(mainKeyword))
                if (c != changed) c->setStringValue(optionKeyword);

        std::vector<std::string> names;
        // An unchanged value counts as refused as well. The conditions are still set, since the
        // value now in the views, perhaps just written back, decides what is enabled.
        if (validateUnrestorableConflict(mainKeyword, names) == kCheckRefused) {
            conditionSetting(mainKeyword, names);
        } else {
            passed = validateAfterChange(mainKeyword, names) == kCheckPassed;
            // Runs after the question has been answered, so the conditions follow the value that
            // stays: the new one after Yes, the former one after No.
            conditionSetting(mainKeyword, names);
            if (passed) {
                // Only an accepted change hides controls and passes values on. The old value is
                // updated last, because until then it is the one to go back to.
                hideSetting(mainKeyword, names);
                cooperate(mainKeyword, names);
                updateOldValue(mainKeyword);
            }
        }
        // Posted while the keyword is still marked as running, so a rule that leads back here
        // stops at the test above.
        postNames(names);
    }
    // Sent after the mark is cleared, so an observer that changes this keyword again gets a full
    // validation.
    if (passed) {
        Dictionary info;
        info.set("isCollectiveChange", Value(isCollectiveChange_ ? "True" : "False"));
        NotifyUnit::postNotificationName("ValueChangFinished_" + mainKeyword, this, info);
    }
}

// The value of the last accepted change, or the default while there has been none. This is both
// what a choice is compared with and what a refusal puts back.
std::optional<std::string> PPSPMgr::previousValue(PPSPUI* control) const {
    if (auto old = control->getOldValue()) return old;
    return control->getDefault();
}

// Checks the rules that cannot be settled by changing other options. A match shows a message with
// a single button and puts the former value back. The caller has made sure that the keyword has a
// live control.
int PPSPMgr::validateUnrestorableConflict(const std::string& mainKeyword, std::vector<std::string>& names) {
    PPSPUI* c = firstControl(mainKeyword);
    auto value = c->getStringValue();
    // The views were just read: a change that the store did not make is the user's.
    if (keepsSources_) noteOutsideChange(*entryOf(mainKeyword), c);
    // Without a value there is nothing to judge, and the change passes.
    if (!value) return kCheckPassed;
    const auto previous = previousValue(c);
    if (previous && *previous == *value) return kCheckRefused;  // nothing changed

    auto record = unrestorableRecord(c, *value);
    if (!record) return kCheckPassed;
    // Built before the former value is written, because valueText reads the value still shown.
    const std::string message = unrestorableMessage(
        mainKeyword, *record, valueText(mainKeyword, record->conflictedTypeSelf, record->conflictedValueSelf), previous);
    _alertDialogMessage(message, localized("OK"), std::nullopt);
    writeValue(mainKeyword, previous);
    // The option is noted as its own cause, with the value that was refused, so the explanation
    // can say which choice was put back.
    recordSource(mainKeyword, SourceKind::Rule, RuleKind::Unrestorable, mainKeyword, *value);
    return kCheckRefused;
}

std::optional<ConflictRecord> PPSPMgr::unrestorableRecord(PPSPUI* c, const std::string& value) const {
    const Dictionary& rule = c->getUnrestorableConflictDictionary();
    std::optional<ConflictRecord> record;
    for (const auto& [pattern, entry] : rule) {
        // Title and message sit beside the patterns at this level and are read after the search.
        if (isTitleOrMessage(pattern)) continue;
        const int type = conflictedType(pattern, value);
        if (type == 0) continue;
        record = findUnrestorableConflictInfo(entry.dictionaryOr(), type,
                                              ValuePattern::threshold(pattern, MatchType(type)));
        // A matching pattern whose nested rule does not hold leaves the record empty, and the next
        // pattern is tried.
        if (record) break;
    }
    if (!record) return std::nullopt;
    // The texts at the top of the rule are applied last and so replace those found further inside.
    if (auto t = optionalText(rule, kTitle)) record->title = t;
    if (auto m = optionalText(rule, kMessage)) record->message = m;
    return record;
}

// Builds the text for both the alert and the previews, which is why the option's own value comes
// in ready to show instead of being read from the control.
std::string PPSPMgr::unrestorableMessage(const std::string& mainKeyword, const ConflictRecord& r,
                                         const std::string& ownValue, const std::optional<std::string>& previous) const {
    const ConflictRecord* record = &r;
    const std::string ownName = localized(keywordName(mainKeyword));
    std::string message =
        record->title ? localized(*record->title) + formatText("\r[%@]:[%@]\r", {ownName, ownValue})
                      : formatText(localized("The following properties cannot be set at the same time.\r[%@]:[%@]\r"),
                                   {ownName, ownValue});
    message += conflictedLines(*record);
    message += "\r";
    // The rule's own message replaces the closing lines; without one the text names the value that
    // the option goes back to.
    if (record->message) {
        message += localized(*record->message);
    } else {
        message += localized("選択を無効にして、以下の設定に戻します。") +
                   formatText("\r[%@]:[%@]\r", {ownName, optionText(mainKeyword, previous)});
    }
    return message;
}

// Checks the conflicts that can be settled by changing other options, and asks before doing so.
// Yes keeps the new value and restores the others; No puts the former value back and leaves the
// others alone.
int PPSPMgr::validateAfterChange(const std::string& mainKeyword, std::vector<std::string>& names) {
    PPSPUI* c = firstControl(mainKeyword);
    auto value = c->getStringValue();
    if (!value) return kCheckPassed;
    const auto previous = previousValue(c);
    if (previous && *previous == *value) return kCheckRefused;

    const std::string ownName = localized(keywordName(mainKeyword));
    std::optional<ConflictRecord> record;
    std::string message;
    // A rule for every single user change; a dictionary applied as a whole never asks it.
    if (!isCollectiveChange_) {
        // Tried before the rule for the chosen value. When it applies, the message asks only about
        // the changes, as there is no particular conflict to list.
        record = conflictInfo(mainKeyword, kAll);
        if (record)
            message = formatText(
                localized("Do you want to change the settings to the following in order to change [%@]?\r"), {ownName});
    }
    if (!record) {
        record = conflictInfo(mainKeyword, *value);
        // No conflict, so the change passes without a question.
        if (!record) return kCheckPassed;
        message = formatText(localized("The following properties cannot be set at the same time.\r[%@]:[%@]\r"),
                             {ownName, valueText(mainKeyword, record->conflictedTypeSelf, record->conflictedValueSelf)});
        message += conflictedLines(*record);
        message += localized("\rDo you want to change to the following settings to enable the selection?\r");
    }
    message += restoreLines(*record);

    if (_alertDialogMessage(message, localized("Yes"), localized("No")) == toolkit::AlertFirstButtonReturn) {
        // The names go to the caller, which posts them once its own steps are done.
        applyRestorations(*record, names, mainKeyword, *value);
        return kCheckPassed;
    }
    // Written back without touching the old value, which still names this same value.
    writeValue(mainKeyword, previous);
    // Keeps the declined value as the cause, just as for an unrestorable refusal.
    recordSource(mainKeyword, SourceKind::Rule, RuleKind::Refused, mainKeyword, *value);
    return kCheckRefused;
}

// Asks about a value that has not been set. On Yes the other options are restored and their names
// posted here, since no pipeline runs around this call; the value itself is left to the caller. A
// given name replaces the option's own in the message.
int PPSPMgr::validateBeforeChange(const std::string& mainKeyword, const std::string& valueIf,
                                  const std::optional<std::string>& name) {
    auto record = conflictInfo(mainKeyword, valueIf);
    if (!record) return kCheckPassed;
    std::string message = formatText(localized("When the following settings are made, %@ cannot be set.\r"),
                                     {localized(name ? *name : keywordName(mainKeyword))});
    message += conflictedLines(*record);
    message += localized("\rDo you want to change the settings to the following?\r");
    message += restoreLines(*record);
    if (_alertDialogMessage(message, localized("Yes"), localized("No")) != toolkit::AlertFirstButtonReturn) return kCheckRefused;
    std::vector<std::string> names;
    applyRestorations(*record, names, mainKeyword, valueIf);
    postNames(names);
    return kCheckPassed;
}

void PPSPMgr::applyRestorations(const ConflictRecord& record, std::vector<std::string>& names,
                                const std::string& byKeyword, const std::string& byValue) {
    // A restored option's cooperation follows at once, so its partners fit its new value. Its
    // remaining rules run when the collected names are posted.
    for (const auto& keyword : record.restoreKeyList) {
        if (!firstControl(keyword)) continue;
        writeValue(keyword, record.restoreValueOf(keyword));
        recordSource(keyword, SourceKind::Rule, RuleKind::Conflict, byKeyword, byValue);
        names.push_back(keyword);
        cooperate(keyword, names);
    }
}

// Sets the enabling of the options that depend on this one, from its current value. Logical-sum
// rules come first, then plain conditions. The targets are told which keyword the setting came
// from, and reasonsOf uses the names kept there to explain a disabled control.
void PPSPMgr::conditionSetting(const std::string& mainKeyword, std::vector<std::string>& names) {
    PPSPUI* c = firstControl(mainKeyword);
    const std::string value = c->getStringValue().value_or("");

    for (const auto& [keyword, enable] : booleanEntries(c->getLogicalSumConditionDictionary(), value)) {
        if (!firstControl(keyword)) continue;
        for (PPSPUI* target : controlsOf(keyword)) target->setEnabledPositively(enable, mainKeyword);
        names.push_back(keyword);
    }

    const auto conditions = conditionEntries(c->getConditionDictionary(), value);
    const bool spread = c->getSpreadValue();
    for (const auto& setting : conditions) {
        for (PPSPUI* target : controlsOf(setting.keyword)) {
            // Read again for each target, so a setting that reaches this control itself counts for
            // the targets after it.
            const bool ownEnabled = c->isEnabled();
            // Rules for single items follow this control's own state, and the items are touched
            // only while it is enabled.
            if (setting.isItemDictionary) {
                target->setEnabled(ownEnabled, mainKeyword);
                if (ownEnabled) target->setEnabledByDictionary(setting.items);
            } else if (setting.enable) {
                // Enabling normally needs this control to be enabled itself: while it is off, an
                // enabling rule still turns the target off. With the spread flag the target goes
                // on regardless.
                target->setEnabled(spread ? true : ownEnabled, mainKeyword);
            } else {
                target->setEnabled(false, mainKeyword);
            }
        }
    }

    // The gloss emphasis turns the front colour back on by itself while special toner is used on the front.
    if (mainKeyword == "SpTonerGlossEmphasis" && !c->isEnabled() && currentValue("UseSpToner") == "True") {
        const std::string mode = currentValue("SpTonerUseMode");
        // In any other mode the front colour keeps the state that the rules above gave it.
        if (mode == "All" || mode == "SpFront")
            if (PPSPUI* front = firstControl("SpTonerSpecifyColorFront_SpTonerColorFront")) front->setEnabled(true);
    }

    // While this control is disabled, its condition targets have been switched above but their
    // names are not collected here. The logical-sum targets were collected in either case.
    if (c->isEnabled())
        for (const auto& setting : conditions)
            if (firstControl(setting.keyword)) names.push_back(setting.keyword);
}

// Hides or shows other options by this one's value. It runs only for accepted changes, so a
// refused choice does not alter what is visible.
void PPSPMgr::hideSetting(const std::string& mainKeyword, std::vector<std::string>& names) {
    PPSPUI* c = firstControl(mainKeyword);
    const std::string value = c->getStringValue().value_or("");
    for (const auto& [keyword, hide] : booleanEntries(c->getHideDictionary(), value)) {
        if (!firstControl(keyword)) continue;
        for (PPSPUI* target : controlsOf(keyword)) target->setHidden(hide);
        if (Entry* e = entryOf(keyword); e && keepsSources_) {
            // Only the latest rule is remembered: hiding stores its option and value, showing
            // clears both, whichever option had hidden the target.
            e->hiddenBy.assign(hide ? mainKeyword : std::string());
            e->hiddenByValue.assign(hide ? value : std::string());
        }
        names.push_back(keyword);
    }
}

// Gives other options the values that go with this one's value. It does not follow their
// cooperation further; that happens when the collected names are posted and validated.
void PPSPMgr::cooperate(const std::string& mainKeyword, std::vector<std::string>& names) {
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return;
    const std::string own = c->getStringValue().value_or("");
    for (const auto& [keyword, value] : cooperationEntries(c->getCooperationDictionary(), own)) {
        if (!firstControl(keyword)) continue;
        // A value named in the applied dictionary wins over one that a rule would give.
        if (collectiveSettings_ && collectiveSettings_->contains(keyword)) continue;
        writeValue(keyword, value);
        recordSource(keyword, SourceKind::Rule, RuleKind::Cooperation, mainKeyword, own);
        names.push_back(keyword);
    }
}

void PPSPMgr::postNames(const std::vector<std::string>& names) const {
    // The store is the sender and no value is sent along, so the observers run the rules on what
    // the views already hold. A name collected twice is posted twice.
    for (const auto& name : names) NotifyUnit::postNotificationName(name, this);
}

// ----------------------------------------------------------- explanations

// The value the controls were given last (reading the views again would cost
// a description lookup per write on the change path).
void PPSPMgr::readBack(const std::string& mainKeyword, std::string& into) const {
    PPSPUI* c = firstControl(mainKeyword);
    // Without a live control the text passed in stays as it was.
    if (!c) return;
    const auto& held = c->value();
    if (held) into.assign(*held);
    else into.clear();
}

// Notes why the option has its value, and takes that value as seen. It must follow the write, or
// the seen value would be the former one.
void PPSPMgr::recordSource(const std::string& mainKeyword, SourceKind kind, RuleKind rule, const std::string& byKeyword,
                           const std::string& byValue) {
    if (!keepsSources_) return;
    Entry* e = entryOf(mainKeyword);
    if (!e) return;
    e->source.assign(kind, rule, byKeyword, byValue);
    // Other kinds leave an earlier favorite name in place; it is read only while the kind is
    // Favorite.
    if (kind == SourceKind::Favorite) e->source.favorite.assign(appliedFavorite_);
    readBack(mainKeyword, e->seenValue);
}

// Compares what the control holds with the value last seen, and takes a real difference for the
// user's change. The tests before the assignment sort out values that only look different.
void PPSPMgr::noteOutsideChange(Entry& entry, PPSPUI* control) {
    const auto& now = control->value();
    const std::string_view held = now ? std::string_view(*now) : std::string_view();
    if (held == entry.seenValue) return;
    // A value no item matches stays the control's unsupported value while the item shown reads differently.
    if (const auto& unsupported = control->getUnsportValue(); unsupported && *unsupported == entry.seenValue) return;
    // Number fields show a number given as "50" as "50.0".
    if (toolkit::UserInput::isSameValue(control, entry.seenValue, std::string(held))) return;
    // Updated in collective mode as well, so the same difference is not found again later and
    // taken for the user's.
    entry.seenValue.assign(held);
    // In collective mode the dictionary's values were recorded as they were given.
    if (!isCollectiveChange_) entry.source.assign(SourceKind::User);
}

const OptionSource& PPSPMgr::sourceOf(const std::string& mainKeyword) const {
    // Lets a reference be returned for an unregistered keyword, which then reads as having its
    // default.
    static const OptionSource kDefault;
    const Entry* e = entryOf(mainKeyword);
    return e ? e->source : kDefault;
}

// Collects the causes that hold now for a disabled or hidden option. Conditions come from the
// names kept in the control, logical sums from the rules of the other options, and hiding from the
// entry.
std::vector<OptionReason> PPSPMgr::reasonsOf(const std::string& mainKeyword) const {
    std::vector<OptionReason> reasons;
    const Entry* e = entryOf(mainKeyword);
    PPSPUI* c = firstControl(mainKeyword);
    if (!e || !c) return reasons;
    if (!c->isEnabled()) {
        bool bySum = false;
        for (const auto& source : c->theNameOfDisabledKey()) {
            if (source == "logical_sum_condition") {
                // This one name stands for all logical-sum rules together, so the options behind
                // it have to be searched for below.
                bySum = true;
                continue;
            }
            reasons.push_back({ReasonKind::Condition, source, currentValue(source)});
        }
        // The logical-sum sources that withdrew: every option whose rule for its
        // value now names this one with false.
        if (bySum)
            for (const auto& other : entries_) {
                PPSPUI* o = firstControl(other.keyword);
                if (!o) continue;
                const std::string value = o->getStringValue().value_or("");
                for (const auto& [keyword, enable] : booleanEntries(o->getLogicalSumConditionDictionary(), value))
                    if (keyword == mainKeyword && !enable) reasons.push_back({ReasonKind::LogicalSum, other.keyword, value});
            }
    }
    // A child control that no rule disables is off because of its parent's value
    // (a check box turning its children on and off, "other_controls_enable_choice").
    if (!c->isEnabled() && c->theNameOfDisabledKey().empty())
        if (const std::string* parent = parentKeyword(c)) reasons.push_back({ReasonKind::Condition, *parent, currentValue(*parent)});
    // A control hidden without a recorded rule gets no reason here.
    if (c->isHidden() && !e->hiddenBy.empty()) reasons.push_back({ReasonKind::Hide, e->hiddenBy, e->hiddenByValue});
    return reasons;
}

// Goes through the entries until one of their live controls has this child. The pointer leads into
// that entry, so it should be used at once and not kept.
const std::string* PPSPMgr::parentKeyword(const PPSPUI* control) const {
    for (const auto& e : entries_)
        for (const auto& c : e.controls)
            if (c)
                for (const PPSPUI* child : c->childControls())
                    if (child == control) return &e.keyword;
    return nullptr;
}

PPSPMgr::AppliedSource::AppliedSource(PPSPMgr& store, SourceKind kind, const std::string& favorite)
    : store_(store), kind_(store.appliedKind_), favorite_(store.appliedFavorite_) {
    // The former kind and favorite were saved above and return when the scope ends. Scopes may be
    // nested, provided the inner one ends first.
    store_.appliedKind_ = kind;
    store_.appliedFavorite_ = favorite;
}

PPSPMgr::AppliedSource::~AppliedSource() {
    store_.appliedKind_ = kind_;
    store_.appliedFavorite_ = favorite_;
}

// Call it after the value has been settled: it also takes the present value as seen, so the change
// is not put down to the user later.
void PPSPMgr::noteDeviceSettled(const std::string& mainKeyword) { recordSource(mainKeyword, SourceKind::Device); }

PPSPMgr::Preview PPSPMgr::preview(const std::string& mainKeyword, const std::string& value) const {
    auto one = previews(mainKeyword, {value});
    return one.empty() ? Preview{} : std::move(one.front());
}

// Tells for each value what choosing it would do, without writing or asking. The results stand in
// the order of the values; without a live control they are empty previews.
std::vector<PPSPMgr::Preview> PPSPMgr::previews(const std::string& mainKeyword,
                                                const std::vector<std::string>& values) const {
    std::vector<Preview> result(values.size());
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return result;
    // The checks compare with the value of the last accepted change: choosing it again asks nothing.
    const auto previous = c->getOldValue() ? c->getOldValue() : c->getDefault();
    // A rule for every user change asks whatever the choice.
    std::optional<ConflictRecord> forAll;
    // Looked up once for the whole list, because it does not depend on the choice. It is left out
    // in collective mode, as in validateAfterChange.
    if (!isCollectiveChange_) forAll = conflictInfo(mainKeyword, kAll);
    for (size_t i = 0; i < values.size(); ++i) result[i] = previewOne(mainKeyword, c, values[i], previous, forAll);
    return result;
}

// Follows the order of the real checks: an unchanged value does nothing, then the unrestorable
// rule refuses, and only then can a conflict ask. A refused preview therefore never also asks.
PPSPMgr::Preview PPSPMgr::previewOne(const std::string& mainKeyword, PPSPUI* c, const std::string& value,
                                     const std::optional<std::string>& previous,
                                     const std::optional<ConflictRecord>& forAll) const {
    Preview p;
    if (previous && *previous == value) return p;
    if (auto refusal = unrestorableRecord(c, value)) {
        p.refused = true;
        // Limits are shown by their threshold. Otherwise the previewed value is described
        // directly, since valueText would describe the one now in the control.
        const std::string ownValue =
            refusal->conflictedTypeSelf == int(MatchType::Less) || refusal->conflictedTypeSelf == int(MatchType::Greater)
                ? valueText(mainKeyword, refusal->conflictedTypeSelf, refusal->conflictedValueSelf)
                : optionText(mainKeyword, value);
        p.message = unrestorableMessage(mainKeyword, *refusal, ownValue, previous);
        return p;
    }
    std::optional<ConflictRecord> own;
    // As in the real check, the rule for the value itself counts only when there is no rule for
    // every change.
    if (!forAll) own = conflictInfo(mainKeyword, value);
    const std::optional<ConflictRecord>& record = forAll ? forAll : own;
    if (!record) return p;
    p.asks = true;
    // Lists the restorations only; values that cooperation would change after them are not
    // included.
    for (const auto& keyword : record->restoreKeyList)
        if (firstControl(keyword)) p.wouldChange.emplace_back(keyword, record->restoreValueOf(keyword));
    return p;
}

std::vector<std::string> PPSPMgr::choicesOf(const std::string& mainKeyword) const {
    std::vector<std::string> keywords;
    PPSPUI* c = firstControl(mainKeyword);
    if (!c) return keywords;
    // The item array goes before the description, since it lists the items the pop-up is built
    // from, and the marks are set by position.
    if (c->controlType() == ControlType::PopupButton && c->popupButtonArray()) {
        for (const auto& item : *c->popupButtonArray()) keywords.push_back(item.keyword);
        return keywords;
    }
    switch (c->controlType()) {
        case ControlType::PopupButton:
        case ControlType::RadioButton:
        case ControlType::HRadioButton:
        case ControlType::CheckBox:
            for (const auto& choice : c->description().choices()) keywords.push_back(choice.choice);
            break;
        // Controls of other types, such as fields, have no list of choices and give an empty
        // result.
        default: break;
    }
    return keywords;
}

// Replaces the value of a secure option before it goes into a dictionary.
Value PPSPMgr::shownValue(const std::string& mainKeyword, const std::string& value) const {
    PPSPUI* c = firstControl(mainKeyword);
    if (c && c->isSecure()) return foundation::shownSecret(value);
    return Value(value);
}

Dictionary PPSPMgr::sourceDictionary(const std::string& mainKeyword) const {
    const OptionSource& s = sourceOf(mainKeyword);
    Dictionary d{{"kind", Value(OptionSource::kindName(s.kind))}};
    if (s.kind == SourceKind::Favorite) d.set("favorite", Value(s.favorite));
    // The cause is given for rule sources only, and its value passes through shownValue under the
    // causing option's keyword, so that option decides whether it is secret.
    if (s.kind == SourceKind::Rule) {
        d.set("rule", Value(OptionSource::ruleName(s.rule)));
        d.set("by", Value(s.by));
        d.set("byValue", shownValue(s.by, s.byValue));
    }
    return d;
}

foundation::Array PPSPMgr::reasonsArray(const std::string& mainKeyword) const {
    return reasonsArray(reasonsOf(mainKeyword));
}

// Takes reasons already found, so a caller that needs them in more than one form searches only
// once.
foundation::Array PPSPMgr::reasonsArray(const std::vector<OptionReason>& found) const {
    foundation::Array reasons;
    for (const auto& r : found)
        reasons.emplace_back(Dictionary{{"kind", Value(OptionReason::kindName(r.kind))},
                                        {"by", Value(r.by)},
                                        {"byValue", shownValue(r.by, r.byValue)}});
    return reasons;
}

std::string PPSPMgr::explanationText(const std::string& mainKeyword) const {
    return explanationText(mainKeyword, reasonsOf(mainKeyword));
}

std::string PPSPMgr::explanationText(const std::string& mainKeyword, const std::vector<OptionReason>& reasons) const {
    const OptionSource& s = sourceOf(mainKeyword);
    // "Staple = Top Left": the option's name and the localised text of the value; a password shows none.
    auto nameOf = [this](const std::string& key) { return localized(keywordName(key)); };
    auto textOf = [this](const std::string& key, const std::string& value) {
        // The test is made on the option named in the text, which may be another one than the
        // option explained.
        PPSPUI* c = firstControl(key);
        return c && c->isSecure() ? std::string("***") : optionText(key, value);
    };
    std::string text;
    switch (s.kind) {
        case SourceKind::Default: text = localized("Default setting"); break;
        case SourceKind::Settings: text = localized("From the print settings"); break;
        case SourceKind::Favorite: text = formatText(localized("From the favorite %@"), {s.favorite}); break;
        case SourceKind::User: text = localized("Set by you"); break;
        case SourceKind::Device: text = localized("Settled by the printer's options"); break;
        case SourceKind::Rule: {
            // For the two put-back texts the option named is the explained one itself, with the
            // value it did not keep. Conflict and cooperation share the last text and name the
            // option that caused the change.
            const char* key = s.rule == RuleKind::Unrestorable ? "Put back: %@ = %@ is not possible with the other settings"
                              : s.rule == RuleKind::Refused    ? "Put back: the change to %@ = %@ was declined"
                                                               : "Set by the rule of %@ = %@";
            text = formatText(localized(key), {nameOf(s.by), textOf(s.by, s.byValue)});
            break;
        }
    }
    for (const auto& r : reasons) {
        // Conditions and logical sums share the same text, as both turn the option off. Each
        // reason adds a line of its own.
        const char* key = r.kind == ReasonKind::Hide ? "Hidden because %@ is %@" : "Off because %@ is %@";
        text += "\n" + formatText(localized(key), {nameOf(r.by), textOf(r.by, r.byValue)});
    }
    return text;
}

// An empty text means that the choice needs no mark; the tool tips test for that.
std::string PPSPMgr::choiceMarkText(const Preview& p) const {
    if (p.refused) return formatText(localized("Not available: %@"), {p.message.value_or("")});
    if (!p.asks) return {};
    std::string lines;
    // With one change the mark reads, for example, "Choosing this asks to change:" and below it
    // "[Staple]:[Off]".
    for (const auto& [keyword, value] : p.wouldChange)
        lines += formatText("\n[%@]:[%@]", {localized(keywordName(keyword)), optionText(keyword, value)});
    return localized("Choosing this asks to change:") + lines;
}

Dictionary PPSPMgr::previewDictionary(const std::string& mainKeyword) const {
    foundation::Array choices;
    const auto keywords = choicesOf(mainKeyword);
    // Asked for in one call, so the lookups shared by the choices run once; the results line up
    // with the keywords by index.
    const auto all = previews(mainKeyword, keywords);
    for (size_t i = 0; i < keywords.size(); ++i) {
        const std::string& choice = keywords[i];
        const Preview& p = all[i];
        Dictionary changes;
        // Masks the values of secure options, which the preview itself holds in plain form.
        for (const auto& [keyword, value] : p.wouldChange) changes.set(keyword, shownValue(keyword, value));
        choices.emplace_back(Dictionary{{"choice", Value(choice)},
                                        {"asks", Value(p.asks)},
                                        {"wouldChange", Value(changes)},
                                        {"refused", Value(p.refused)},
                                        {"message", p.message ? Value(*p.message) : Value()}});
    }
    return Dictionary{{"preview", Value(mainKeyword)}, {"choices", Value(choices)}};
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
