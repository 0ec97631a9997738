#pragma once
// Where an option's current value came from, as the value store tracks it
// for every main keyword: its default, the job's print settings, a favorite,
// the user's own change, a rule set off by another option's change, or the
// device lists. The record lives in the store's entry for the keyword and is
// overwritten in place, so keeping it costs no allocation on a change beyond
// the texts it holds (which keep their capacity).
#include <cstdint>
#include <string>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

enum class SourceKind : uint8_t { Default, Settings, Favorite, User, Rule, Device };

// Which rule set the value.
enum class RuleKind : uint8_t {
    None,
    Conflict,      // restored because the user answered Yes to a conflict question
    Cooperation,   // given by another option's cooperation
    Unrestorable,  // put back because an unrestorable rule forbids the change
    Refused,       // put back because the user answered No
};

struct OptionSource {
    SourceKind kind = SourceKind::Default;
    RuleKind rule = RuleKind::None;
    std::string favorite;  // the favorite's name, for SourceKind::Favorite
    std::string by;        // the keyword whose change set off the rule
    std::string byValue;   // that keyword's value then

    // Overwrites this record, reusing the texts' storage.
    void assign(SourceKind k, RuleKind r = RuleKind::None, const std::string& byKeyword = {},
                const std::string& value = {}) {
        kind = k;
        rule = r;
        by.assign(byKeyword);
        byValue.assign(value);
    }

    static const char* kindName(SourceKind k);
    static const char* ruleName(RuleKind r);
};

// Why a control is disabled or hidden: the rule kind and the option whose value set it.
enum class ReasonKind : uint8_t { Condition, LogicalSum, Hide };

struct OptionReason {
    ReasonKind kind;
    std::string by;
    std::string byValue;

    static const char* kindName(ReasonKind k);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
