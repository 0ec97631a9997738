/*
 * Rewrites text between a plain and an escaped form in a single pass, with one loop serving both
 * directions. Rules are tried in the order they were added, so that order decides the result where
 * two rules share a side. Replaced text is not scanned again, which keeps a backslash added before
 * a quote from being escaped itself.
 */
#include "panes/controls/StringEscapeConverter.h"

#include "foundation/Preferences.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Bytes of the UTF-8 character that starts at i (1 for a stray byte).
size_t characterLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

}  // namespace

void StringEscapeConverter::replace(const std::string& original, const std::string& escaped) {
    rules_.emplace_back(original, escaped);
}

std::string StringEscapeConverter::rewrite(const std::string& text, bool escaping) const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        bool applied = false;
        for (const auto& [original, escaped] : rules_) {
            const std::string& from = escaping ? original : escaped;
            const std::string& to = escaping ? escaped : original;
            // The test looks at the side being searched, since an empty text would match
            // everywhere without moving i.
            if (from.empty() || text.compare(i, from.size(), from) != 0) continue;
            out += to;
            // The whole match is skipped: when unescaping two backslashes followed by n, the n
            // stays a letter instead of joining the second backslash as a line feed.
            i += from.size();
            applied = true;
            break;
        }
        if (applied) continue;
        size_t n = characterLength(text, i);
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string StringEscapeConverter::escape(const std::string& text) const { return rewrite(text, true); }
std::string StringEscapeConverter::unEscape(const std::string& text) const { return rewrite(text, false); }

bool userPrefersJapanese() { return foundation::Preferences::applicationScript() == foundation::Script::Japanese; }

void attachEscapeRule(StringEscapeConverter& c) {
    const std::string yen = "\u00A5", backslash = "\\", twoBackslashes = "\\\\";
    // Both signs escape to two backslashes, so the rule added first decides what that pair turns
    // back into: the yen sign for Japanese, the backslash otherwise.
    if (userPrefersJapanese()) {
        c.replace(yen, twoBackslashes);
        c.replace(backslash, twoBackslashes);
    } else {
        c.replace(backslash, twoBackslashes);
        c.replace(yen, twoBackslashes);
    }
    c.replace("\"", "\\\"");
    c.replace(backslash, twoBackslashes);
    c.replace("\n", "\\n");
    c.replace("\u2028", "\\n");
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
