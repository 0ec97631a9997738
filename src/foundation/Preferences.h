#pragma once
// The user's preferred languages and what follows from the first of them:
// the application's script and the default C-string encoding.
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/TextEncoding.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

enum class Script { Roman, Japanese, TraditionalChinese, Korean, SimplifiedChinese, Other };

class PPDE_EXPORT Preferences {
public:
    // From PPDE_LANGUAGES (comma list), else LANGUAGE / LC_ALL / LC_MESSAGES / LANG, else "en".
    // Tags use "-" ("de-DE"); POSIX forms ("de_DE.UTF-8") are turned into tags.
    static const std::vector<std::string>& preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    // Forgets a set value; the environment is read again.
    static void reset();

    static Script applicationScript();
    static Script scriptForLanguage(const std::string& language);
    static TextEncoding defaultCStringEncoding();
    static TextEncoding encodingForScript(Script s);

    // "de_DE.UTF-8" -> "de-DE"; "C" and "POSIX" -> "".
    static std::string languageTag(const std::string& posixOrTag);
    // The language part of a tag: "de-DE" -> "de".
    static std::string baseLanguage(const std::string& tag);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
