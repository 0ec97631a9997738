#pragma once
// An ordered list of rewriting rules (original <-> escaped). Escaping walks the
// text and applies, at each position, the first rule whose original stands
// there; unescaping does the same with the roles exchanged. Because the first
// matching rule wins both ways, unescaping is not always the inverse of escaping.
#include <string>
#include <utility>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT StringEscapeConverter {
public:
    static StringEscapeConverter emptyConverter() { return {}; }

    // Appends a rule. A rule with an empty original is kept but never applied
    // (it would match everywhere without moving on).
    void replace(const std::string& original, const std::string& escaped);
    std::string escape(const std::string& text) const;
    std::string unEscape(const std::string& text) const;
    const std::vector<std::pair<std::string, std::string>>& rules() const { return rules_; }

private:
    std::string rewrite(const std::string& text, bool escaping) const;
    std::vector<std::pair<std::string, std::string>> rules_;
};

// The standard rules of the free-text fields: backslash and yen sign (in the
// order the user's language asks for), double quote, backslash, line feed and
// line separator.
PPDE_EXPORT void attachEscapeRule(StringEscapeConverter& converter);
// Whether the user's first preferred language is Japanese.
PPDE_EXPORT bool userPrefersJapanese();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
