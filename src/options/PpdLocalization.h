#pragma once
// Puts a PPD's translations of its option and choice texts in place for the
// user's language, as libcups's ppdLocalize does, but for the languages the
// panel shows (PPDE_LANGUAGES, ...) rather than the C library's locale. The
// PPD lists its languages in *cupsLanguages and holds the texts as
// *ll.Translation OPTION/Text and *ll.OPTION CHOICE/Text (UTF-8). libcups
// keeps only the translations of its own locale's language while it opens a
// PPD, so these lines are read from the file itself.
#include <string>
#include <vector>

#include <cups/ppd.h>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The language of the PPD's list that the first of `languages` names
// ("de-DE" takes "de_DE", else "de"); empty when the PPD has none of them.
std::string ppdLanguageFor(ppd_file_t* ppd, const std::vector<std::string>& languages);
// Replaces the option and choice texts of the opened PPD that have a
// translation in the file for that language; answers how many were replaced.
int localizePpdTexts(ppd_file_t* ppd, const std::string& path, const std::vector<std::string>& languages);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
