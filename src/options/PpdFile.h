#pragma once
// The one object through which the system reads a PPD: a thin wrapper over
// the libcups PPD API that answers in strings, lists and booleans and hides
// the PPD's text encoding and the API's fixed-size C strings.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/TextEncoding.h"
#include "foundation/Value.h"

typedef struct ppd_file_s ppd_file_t;
typedef struct ppd_option_s ppd_option_t;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PpdFile {
public:
    // The PPD API's user-interface types.
    enum UiType { Boolean = 0, PickOne = 1, PickMany = 2 };
    // The PPD API's name fields hold 40 characters and a NUL.
    static constexpr size_t kKeywordBufferSize = 41;

    // initWithContentsOfFile: a wrapper that owns the opened PPD; null when
    // the file does not exist or libcups cannot open it.
    static std::unique_ptr<PpdFile> initWithContentsOfFile(const std::string& path);
    // initWithPpdFile: wraps a handle someone else owns (may be null).
    explicit PpdFile(ppd_file_t* handle);
    virtual ~PpdFile();
    PpdFile(const PpdFile&) = delete;
    PpdFile& operator=(const PpdFile&) = delete;

    bool isExists(const std::string& mainKeyword) const;
    bool isExists(const std::string& mainKeyword, const std::string& optionKeyword) const;
    // The option's default choice as the PPD gives it; none for an absent option.
    std::optional<std::string> defaultChoice(const std::string& mainKeyword) const;
    // 0 boolean, 1 pick-one, 2 pick-many; 0 for an absent option.
    int uiType(const std::string& mainKeyword) const;
    std::optional<std::string> mainAlias(const std::string& mainKeyword) const;
    // Choice keywords in PPD order; one that does not decode stands as "xxx".
    std::optional<std::vector<std::string>> optionKeywords(const std::string& mainKeyword) const;
    // Choice texts in PPD order; one that does not decode is replaced by its keyword.
    std::optional<std::vector<std::string>> optionAliases(const std::string& mainKeyword) const;
    // optionAlias:forOptionKeyword:
    std::optional<std::string> optionAlias(const std::optional<std::string>& mainKeyword,
                                           const std::optional<std::string>& optionKeyword) const;
    // The marked choice's keyword; a boolean for a boolean option; null when
    // nothing is marked or the option is absent.
    foundation::Value findMarkedChoice(const std::string& mainKeyword) const;

    // Every main keyword in PPD order (groups, then their subgroups), for tools.
    std::vector<std::string> mainKeywords() const;
    ppd_file_t* ppdFile() const { return _ppdFile; }
    foundation::TextEncoding stringEncoding() const { return _stringEncoding; }
    bool isOpenedBySelf() const { return _isOpendBySelf; }

protected:
    PpdFile(ppd_file_t* handle, bool ownsHandle);
    // Opens the file with libcups; null when it is missing or unreadable.
    static ppd_file_t* _openFile(const std::string& path);

private:
    ppd_option_t* _ppd_option(const std::string& mainKeyword) const;
    static bool _getCString(const std::string& text, char* buffer, size_t maxLength,
                            foundation::TextEncoding encoding);
    std::optional<std::string> _stringFromChars(const char* chars) const;
    static bool _boolValueFromChars(const char* chars);
    // The encoding the PPD declares (the field `_stringEncoding` holds the answer).
    static foundation::TextEncoding _chooseStringEncoding(const ppd_file_t* ppd);

    ppd_file_t* _ppdFile = nullptr;
    foundation::TextEncoding _stringEncoding = foundation::TextEncoding::ASCII;
    bool _isOpendBySelf = false;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
