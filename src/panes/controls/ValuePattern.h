#pragma once
// The value patterns that key the rule dictionaries, and readers of the rule
// dictionaries' entries for one own value.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

enum class MatchType : int { None = 0, Less = 1, Greater = 2, Equal = 3 };

class PPDE_EXPORT ValuePattern {
public:
    static constexpr std::string_view kLess = "__LESS__:";
    static constexpr std::string_view kGreater = "__GREATER__:";
    static constexpr std::string_view kAll = "__ALL__";

    // A pattern read once: what it is and, for "__LESS__:n" and
    // "__GREATER__:n", its bound. Texts that begin with "__" are never
    // literals: one that is neither a bound nor "__ALL__" is Malformed.
    struct Parsed {
        enum class Kind { Literal, Less, Greater, All, Malformed };
        Kind kind = Kind::Literal;
        std::string_view prefix;     // kLess or kGreater for the bounds, else empty
        std::string_view boundText;  // the text after the prefix
        bool boundIsNumber = false;  // whether that text is a decimal number
        double bound = 0;            // the bound as values are compared with it
    };
    // The parts keep pointing into `pattern`.
    static Parsed parse(std::string_view pattern);

    // How the value matches the pattern: literal equality (Equal), "__LESS__:n"
    // when the value read as a number is below n (Less), "__GREATER__:n" when
    // above (Greater). "__ALL__" only ever matches a pattern equal to it.
    static MatchType conflictedType(std::string_view pattern, std::string_view value);
    // The threshold of a match: the pattern without its prefix for Less and
    // Greater, the empty text otherwise.
    static std::string threshold(std::string_view pattern, MatchType type);
};

// The setting of a "condition" entry for another keyword.
struct ConditionSetting {
    std::string keyword;
    bool isItemDictionary = false;  // enables the popup and exactly the items mapped to true
    bool enable = false;            // for a boolean setting
    foundation::Dictionary items;   // choice -> boolean, for an item dictionary
};

// The entries of a rule dictionary for a literal own value, in dictionary order.
PPDE_EXPORT std::vector<ConditionSetting> conditionEntries(const foundation::Dictionary& condition,
                                                           const std::string& ownValue);
// "logical_sum_condition" and "hide": other keyword -> boolean.
PPDE_EXPORT std::vector<std::pair<std::string, bool>> booleanEntries(const foundation::Dictionary& rule,
                                                                     const std::string& ownValue);
// "cooperation": other keyword -> value (non-text values written as text).
PPDE_EXPORT std::vector<std::pair<std::string, std::string>> cooperationEntries(const foundation::Dictionary& rule,
                                                                                const std::string& ownValue);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
