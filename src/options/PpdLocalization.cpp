/*
 * Overwrites the display texts of an opened PPD with the translations its own file holds.
 * localizePpdTexts has ppdLanguageFor settle on one language, readTranslations scans the file for
 * that language's lines into a map, and the loops look up each option and choice there and write
 * hits into the handle's fixed-size fields. The path must name the PPD the handle was opened from,
 * since only the keywords link the two. With no matching language or no translations the handle
 * stays untouched and the answer is 0.
 */
#include "options/PpdLocalization.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

// Reads the PPD's own attributes with the deprecated libcups PPD API, the one
// reader of PPD files; silenced here only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Copies the text into a field of the PPD's structures, cut at a character
// boundary when it is longer than the field holds.
void copyText(char* field, size_t size, const char* text) {
    size_t n = std::strlen(text);
    if (n >= size) {
        // text[n] is the first byte left out; while it is a UTF-8 continuation byte the cut would
        // split a character, so it moves back. With size 4, "abé" has 4 bytes: n goes from 3 to 2
        // and "ab" is kept.
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(field, text, n);
    field[n] = '\0';
}

using Translations = std::map<std::pair<std::string, std::string>, std::string>;

// The file's lines "*ll.NAME KEYWORD/Text: ..." of the language, as (NAME, KEYWORD) -> Text.
Translations readTranslations(const std::string& path, const std::string& ll) {
    Translations found;
    // A file that cannot be opened gives no lines, so the map stays empty.
    std::ifstream in(path, std::ios::binary);
    const std::string prefix = "*" + ll + ".";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t blank = line.find(' ', prefix.size());
        // Each search starts only when the one before it succeeded, and npos is passed along, so
        // one test on colon covers all three. "*de.PageSize A4/DIN A4: x" gives (PageSize, A4) ->
        // "DIN A4".
        const size_t slash = blank == std::string::npos ? blank : line.find('/', blank + 1);
        const size_t colon = slash == std::string::npos ? slash : line.find(':', slash + 1);
        if (colon == std::string::npos) continue;
        std::string text = line.substr(slash + 1, colon - slash - 1);
        if (text.empty()) continue;
        found[{line.substr(prefix.size(), blank - prefix.size()), line.substr(blank + 1, slash - blank - 1)}] = std::move(text);
    }
    return found;
}

}  // namespace

std::string ppdLanguageFor(ppd_file_t* ppd, const std::vector<std::string>& languages) {
    ppd_attr_t* listed = ppd ? ppdFindAttr(ppd, "cupsLanguages", nullptr) : nullptr;
    if (!listed || !listed->value) return {};
    std::vector<std::string> offered;
    std::istringstream words(listed->value);
    for (std::string w; words >> w;) offered.push_back(w);
    for (std::string language : languages) {
        for (char& c : language)
            if (c == '-') c = '_';
        const std::string base = language.substr(0, language.find('_'));
        // The full name is tried before its base, and both before the next language, so the user's
        // order outranks the order of the PPD's list.
        for (const std::string& wanted : {language, base})
            for (const auto& o : offered)
                if (o == wanted) return o;
    }
    return {};
}

int localizePpdTexts(ppd_file_t* ppd, const std::string& path, const std::vector<std::string>& languages) {
    const std::string ll = ppdLanguageFor(ppd, languages);
    // A null handle also ends here, because it yields an empty language; the loops below rely on
    // that.
    if (ll.empty()) return 0;
    const Translations texts = readTranslations(path, ll);
    if (texts.empty()) return 0;
    auto textOf = [&](const std::string& name, const char* keyword) -> const std::string* {
        auto it = texts.find({name, keyword});
        return it == texts.end() ? nullptr : &it->second;
    };
    int replaced = 0;
    for (int g = 0; g < ppd->num_groups; ++g) {
        ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            ppd_option_t& option = group.options[o];
            // Option texts are filed under the name "Translation", choice texts under their
            // option's keyword.
            if (const std::string* text = textOf("Translation", option.keyword)) {
                copyText(option.text, sizeof option.text, text->c_str());
                ++replaced;
            }
            for (int c = 0; c < option.num_choices; ++c) {
                ppd_choice_t& choice = option.choices[c];
                if (const std::string* text = textOf(option.keyword, choice.choice)) {
                    copyText(choice.text, sizeof choice.text, text->c_str());
                    ++replaced;
                }
            }
        }
    }
    return replaced;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
