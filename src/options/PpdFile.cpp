/*
 * Opens a PPD through libcups and answers questions about its options in decoded strings. Opening
 * goes through _openFile, which checks the path and the file's shape, lets libcups parse it and
 * then localizes its texts. The constructor picks the encoding once, and _stringFromChars goes by
 * it. Option queries copy the main keyword into a fixed C buffer, find the option in the handle
 * and read its fields. sharedWithContentsOfFile keeps opened PPDs by path, so its callers share
 * one handle and the marks set on it.
 */
#include "options/PpdFile.h"
#include "options/PpdFileExt.h"
#include "options/PpdLocalization.h"
#include "foundation/Preferences.h"

#include <cups/ppd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>

#include "foundation/Log.h"
#include "host/PpdShape.h"

// The libcups PPD API is deprecated in favour of the IPP destination API,
// which cannot read a PPD file; this file is its one caller, so the
// warnings are silenced here only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::TextEncoding;

std::unique_ptr<PpdFile> PpdFile::initWithContentsOfFile(const std::string& path) {
    ppd_file_t* handle = _openFile(path);
    if (!handle) return nullptr;
    return std::unique_ptr<PpdFile>(new PpdFile(handle, true));
}

std::unique_ptr<PpdFileExt> PpdFileExt::initWithContentsOfFile(const std::string& path) {
    ppd_file_t* handle = _openFile(path);
    if (!handle) return nullptr;
    return std::unique_ptr<PpdFileExt>(new PpdFileExt(handle, true));
}

namespace {

// An opened PPD with the conditions it was read under: the file's time and size, and the languages
// its texts were localized to. A change in any of the three makes the entry stale.
struct SharedPpd {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    std::vector<std::string> languages;
    std::shared_ptr<PpdFileExt> ppd;
};

std::map<std::string, SharedPpd>& sharedPpds() {
    static std::map<std::string, SharedPpd> kept;
    return kept;
}

}  // namespace

std::shared_ptr<PpdFileExt> PpdFileExt::sharedWithContentsOfFile(const std::string& path) {
    std::error_code timeError, sizeError;
    // Read before the file is opened: if the file is replaced in between, the entry carries the
    // old stamp and the next call reads again, instead of keeping old contents under a new stamp.
    const auto time = std::filesystem::last_write_time(path, timeError);
    const auto size = std::filesystem::file_size(path, sizeError);
    const std::vector<std::string> languages = foundation::Preferences::preferredLanguages();
    const bool stamped = !timeError && !sizeError;
    auto& kept = sharedPpds();
    if (stamped) {
        auto it = kept.find(path);
        if (it != kept.end() && it->second.time == time && it->second.size == size && it->second.languages == languages)
            return it->second.ppd;
    }
    ppd_file_t* handle = _openFile(path);
    if (!handle) {
        // Drops the entry of a PPD that can no longer be opened; callers that still hold the
        // object keep it alive through their shared_ptr.
        kept.erase(path);
        return nullptr;
    }
    std::shared_ptr<PpdFileExt> ppd(new PpdFileExt(handle, true));
    // Without a time and size there is nothing to compare later, so such a PPD is handed out but
    // not kept.
    if (stamped) kept[path] = {time, size, languages, ppd};
    return ppd;
}

PpdFile::PpdFile(ppd_file_t* handle) : PpdFile(handle, false) {}

// A null handle is allowed: the encoding falls back to ASCII and lookups answer as for an absent
// option. Ownership is recorded only for a real handle, and the destructor goes by that flag.
PpdFile::PpdFile(ppd_file_t* handle, bool ownsHandle)
    : _ppdFile(handle), _stringEncoding(_chooseStringEncoding(handle)), _isOpendBySelf(ownsHandle && handle) {}

PpdFile::~PpdFile() {
    if (_isOpendBySelf && _ppdFile) ppdClose(_ppdFile);
}

ppd_file_t* PpdFile::_openFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    // A path with a NUL inside would name another file than the one checked.
    if (path.find('\0') != std::string::npos) return nullptr;
    // Runs before libcups parses the file; a refusal is logged and then ends like a missing file,
    // with null.
    if (auto shape = PpdShape::check(path); !shape) {
        foundation::log("### " + shape.error());
        return nullptr;
    }
    ppd_file_t* handle = ppdOpenFile(path.c_str());
    if (!handle) {
        // The reason is not shown: callers treat a missing PPD as one without choices.
        int line = 0;
        (void)ppdLastError(&line);
        return nullptr;
    }
    // The texts the panel shows of the PPD (summary, favorites) in the user's language.
    localizePpdTexts(handle, path, foundation::Preferences::preferredLanguages());
    return handle;
}

// First match wins; libcups 2.4 hands every text over as UTF-8 and reports
// "UTF-8", but a handle filled elsewhere may still declare its own encoding.
TextEncoding PpdFile::_chooseStringEncoding(const ppd_file_t* ppd) {
    if (!ppd || !ppd->lang_encoding) return TextEncoding::ASCII;
    const std::string encoding = ppd->lang_encoding;
    // The field may be null, and a std::string must not be built from a null pointer.
    const std::string version = ppd->lang_version ? ppd->lang_version : "";
    if (encoding == "UTF-8") return TextEncoding::UTF8;
    if (encoding == "ISOLatin1") return TextEncoding::MacRoman;
    if (encoding == "JIS83-RKSJ") return TextEncoding::MacJapanese;
    if (version == "Chinese" && encoding == "None") return TextEncoding::MacChineseSimp;
    return TextEncoding::ASCII;
}

// Copies the text into a NUL-terminated buffer or refuses it. A text that is too long is refused,
// not cut, since a cut keyword could match a different option: in the 41-byte buffer 40 characters
// fit and 41 do not. The zeroed buffer supplies the closing NUL for both copies below.
bool PpdFile::_getCString(const std::string& text, char* buffer, size_t maxLength, TextEncoding encoding) {
    std::memset(buffer, 0, maxLength);
    if (text.size() + 1 > maxLength || text.find('\0') != std::string::npos) return false;
    if (encoding == TextEncoding::ASCII) {
        // Keywords are plain ASCII: the common case needs no converter.
        for (unsigned char c : text)
            if (c >= 0x80) return false;
        std::memcpy(buffer, text.data(), text.size());
        return true;
    }
    auto bytes = foundation::encodeText(text, encoding);
    // Checked again because the converted text can differ in length from the source.
    if (!bytes || bytes->size() + 1 > maxLength) return false;
    std::memcpy(buffer, bytes->data(), bytes->size());
    return true;
}

// None stands for a null pointer or for bytes that are not valid in the chosen encoding; the
// callers decide what takes its place.
std::optional<std::string> PpdFile::_stringFromChars(const char* chars) const {
    if (!chars) return std::nullopt;
    const std::string_view bytes(chars);
    // UTF-8 and ASCII, what libcups hands over, are checked without a converter.
    if (_stringEncoding == TextEncoding::UTF8) {
        if (!foundation::isValidUtf8(bytes)) return std::nullopt;
        return std::string(bytes);
    }
    if (_stringEncoding == TextEncoding::ASCII) {
        for (unsigned char c : bytes)
            if (c >= 0x80) return std::nullopt;
        return std::string(bytes);
    }
    return foundation::decodeText(bytes, _stringEncoding);
}

bool PpdFile::_boolValueFromChars(const char* chars) { return chars && std::strcmp(chars, "True") == 0; }

// Null for an empty, overlong or non-ASCII keyword as well as for an absent option, so the queries
// need only one check.
ppd_option_t* PpdFile::_ppd_option(const std::string& mainKeyword) const {
    if (!_ppdFile || mainKeyword.empty()) return nullptr;
    char keyword[kKeywordBufferSize];
    if (!_getCString(mainKeyword, keyword, sizeof keyword, TextEncoding::ASCII)) return nullptr;
    return ppdFindOption(_ppdFile, keyword);
}

bool PpdFile::isExists(const std::string& mainKeyword) const { return _ppd_option(mainKeyword) != nullptr; }

bool PpdFile::isExists(const std::string& mainKeyword, const std::string& optionKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return false;
    char choice[kKeywordBufferSize];
    if (!_getCString(optionKeyword, choice, sizeof choice, TextEncoding::ASCII)) return false;
    for (int i = 0; i < option->num_choices; ++i)
        if (std::strcmp(option->choices[i].choice, choice) == 0) return true;
    return false;
}

std::optional<std::string> PpdFile::defaultChoice(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return std::nullopt;
    return std::string(option->defchoice);
}

int PpdFile::uiType(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    return option ? int(option->ui) : 0;
}

std::optional<std::string> PpdFile::mainAlias(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return std::nullopt;
    return _stringFromChars(option->text);
}

std::optional<std::vector<std::string>> PpdFile::optionKeywords(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return std::nullopt;
    std::vector<std::string> keywords;
    keywords.reserve(size_t(std::max(option->num_choices, 0)));
    // Every choice gets an entry, even one that does not decode, so that the indexes match those
    // of optionAliases.
    for (int i = 0; i < option->num_choices; ++i)
        keywords.push_back(_stringFromChars(option->choices[i].choice).value_or("xxx"));
    return keywords;
}

std::optional<std::vector<std::string>> PpdFile::optionAliases(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return std::nullopt;
    std::vector<std::string> aliases;
    aliases.reserve(size_t(std::max(option->num_choices, 0)));
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t& choice = option->choices[i];
        auto text = _stringFromChars(choice.text);
        if (!text) text = _stringFromChars(choice.choice);
        // A keyword that does not decode either stands as the keywords list shows it.
        aliases.push_back(text.value_or("xxx"));
    }
    return aliases;
}

std::optional<std::string> PpdFile::optionAlias(const std::optional<std::string>& mainKeyword,
                                                const std::optional<std::string>& optionKeyword) const {
    if (!mainKeyword || !optionKeyword) return std::nullopt;
    auto keywords = optionKeywords(*mainKeyword);
    auto aliases = optionAliases(*mainKeyword);
    if (!keywords || !aliases) return std::nullopt;
    // The lists pair up by index because both walk the same choices in order: with keywords {A, B}
    // and aliases {One, Two}, B gives Two. Of repeated keywords the first one wins.
    for (size_t i = 0; i < keywords->size() && i < aliases->size(); ++i)
        if ((*keywords)[i] == *optionKeyword) return (*aliases)[i];
    return std::nullopt;
}

foundation::Value PpdFile::findMarkedChoice(const std::string& mainKeyword) const {
    ppd_option_t* option = _ppd_option(mainKeyword);
    if (!option) return {};
    ppd_choice_t* marked = ppdFindMarkedChoice(_ppdFile, option->keyword);
    if (!marked) return {};
    // The comparison is exact: a marked "True" gives true, any other marked choice false.
    if (option->ui == PPD_UI_BOOLEAN) return _boolValueFromChars(marked->choice);
    auto keyword = _stringFromChars(marked->choice);
    return keyword ? foundation::Value(*keyword) : foundation::Value();
}

std::vector<std::string> PpdFile::mainKeywords() const {
    std::vector<std::string> keywords;
    if (!_ppdFile) return keywords;
    // An auto variable cannot be used in its own initializer, so the lambda receives itself as
    // self to descend into subgroups. A group's own options come before those of its subgroups,
    // and a keyword that does not decode is left out, unlike in optionKeywords.
    auto addGroup = [&](const ppd_group_t& group, auto& self) -> void {
        for (int i = 0; i < group.num_options; ++i)
            if (auto k = _stringFromChars(group.options[i].keyword)) keywords.push_back(*k);
        for (int i = 0; i < group.num_subgroups; ++i) self(group.subgroups[i], self);
    };
    for (int i = 0; i < _ppdFile->num_groups; ++i) addGroup(_ppdFile->groups[i], addGroup);
    return keywords;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
