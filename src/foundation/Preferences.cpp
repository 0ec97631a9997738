/*
 * Turns the user's language settings into a list of tags, and the first tag into a script and a
 * default C-string encoding. A list set by the caller wins; otherwise the environment is read once
 * and cached until reset(). Both lists pass through languageTag() and fall back to "en", so
 * neither is ever empty and applicationScript() can take front() unchecked. The state lives in
 * function-local statics shared by the whole process, and no lock guards it.
 */
#include "foundation/Preferences.h"

#include <cstdlib>
#include <optional>
#include <sstream>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

std::optional<std::vector<std::string>>& overrideLanguages() {
    static std::optional<std::vector<std::string>> v;
    return v;
}

std::vector<std::string>& cachedLanguages() {
    static std::vector<std::string> v;
    return v;
}

bool& cacheValid() {
    static bool valid = false;
    return valid;
}

// Trims spaces around each item and drops empty ones: "de, ,fr" gives "de" and "fr".
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) {
        while (!item.empty() && item.front() == ' ') item.erase(item.begin());
        while (!item.empty() && item.back() == ' ') item.pop_back();
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// A source counts only if it yields at least one tag, not merely because it is set. With LC_ALL=C
// and LANG=de_DE.UTF-8, the "C" is dropped and the result is "de-DE".
std::vector<std::string> languagesFromEnvironment() {
    std::vector<std::string> out;
    auto add = [&](const std::string& raw) {
        std::string tag = Preferences::languageTag(raw);
        if (!tag.empty()) out.push_back(tag);
    };
    if (const char* p = std::getenv("PPDE_LANGUAGES"); p && *p) {
        for (const auto& l : split(p, ',')) add(l);
        if (!out.empty()) return out;
    }
    if (const char* p = std::getenv("LANGUAGE"); p && *p) {
        for (const auto& l : split(p, ':')) add(l);
        if (!out.empty()) return out;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* p = std::getenv(var); p && *p) {
            add(p);
            if (!out.empty()) return out;
        }
    }
    return {"en"};
}

}  // namespace

std::string Preferences::languageTag(const std::string& raw) {
    std::string s = raw;
    // The suffixes go before the comparison below, so that "C.UTF-8" is also recognised as "C" and
    // gives an empty tag.
    if (auto dot = s.find('.'); dot != std::string::npos) s.erase(dot);
    if (auto at = s.find('@'); at != std::string::npos) s.erase(at);
    if (s.empty() || s == "C" || s == "POSIX") return {};
    for (char& c : s)
        if (c == '_') c = '-';
    return s;
}

std::string Preferences::baseLanguage(const std::string& tag) {
    auto dash = tag.find('-');
    return dash == std::string::npos ? tag : tag.substr(0, dash);
}

// The reference points into static storage that a later set or reset changes; copy the list to
// keep it across such calls. Changes to the environment go unnoticed while the cache is valid.
const std::vector<std::string>& Preferences::preferredLanguages() {
    if (overrideLanguages()) return *overrideLanguages();
    if (!cacheValid()) {
        cachedLanguages() = languagesFromEnvironment();
        cacheValid() = true;
    }
    return cachedLanguages();
}

void Preferences::setPreferredLanguages(std::vector<std::string> languages) {
    std::vector<std::string> tags;
    for (const auto& l : languages) {
        std::string t = languageTag(l);
        if (!t.empty()) tags.push_back(t);
    }
    if (tags.empty()) tags.push_back("en");
    overrideLanguages() = std::move(tags);
}

void Preferences::reset() {
    overrideLanguages().reset();
    // Without this, the next call would return the earlier reading of the environment.
    cacheValid() = false;
}

// Expects "-" as separator: "ja-JP" gives Japanese, but "ja_JP" has no dash to cut at and ends as
// Other. Plain "zh" counts as simplified.
Script Preferences::scriptForLanguage(const std::string& tag) {
    const std::string base = baseLanguage(tag);
    if (base == "ja") return Script::Japanese;
    if (base == "ko") return Script::Korean;
    if (base == "zh") {
        // zh-Hant, zh-TW, zh-HK and zh-MO are written in traditional characters.
        for (const char* t : {"Hant", "TW", "HK", "MO"})
            if (tag.find(t) != std::string::npos) return Script::TraditionalChinese;
        return Script::SimplifiedChinese;
    }
    static const char* roman[] = {"en", "de", "fr", "es", "it", "nl", "pt", "sv", "da", "fi", "nb", "nn", "no",
                                  "is", "ca", "ga", "eu", "gl", "ms", "id", "af", "sw", "oc", "lb", "fo"};
    for (const char* r : roman)
        if (base == r) return Script::Roman;
    return Script::Other;
}

Script Preferences::applicationScript() { return scriptForLanguage(preferredLanguages().front()); }

TextEncoding Preferences::encodingForScript(Script s) {
    switch (s) {
    case Script::Japanese: return TextEncoding::ShiftJIS;
    case Script::SimplifiedChinese: return TextEncoding::DOSChineseSimplif;
    case Script::TraditionalChinese: return TextEncoding::Big5;
    case Script::Korean: return TextEncoding::DOSKorean;
    case Script::Roman:
    case Script::Other: break;
    }
    // Other shares MacRoman with Roman, so a language missing from the list above, such as "pl",
    // still gets an encoding.
    return TextEncoding::MacRoman;
}

TextEncoding Preferences::defaultCStringEncoding() { return encodingForScript(applicationScript()); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
