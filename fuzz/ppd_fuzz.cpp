// Feeds arbitrary bytes as a PPD file to the wrapper's queries: opening,
// every option's texts and choices, marked choices after marking the
// defaults, and the same texts decoded in each encoding a PPD may declare.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "options/PpdFile.h"

namespace {

void queryAll(const ppde::PpdFile& ppd) {
    auto keywords = ppd.mainKeywords();
    keywords.push_back("PageSize");
    keywords.push_back(std::string(41, 'K'));
    for (const auto& k : keywords) {
        (void)ppd.isExists(k);
        (void)ppd.uiType(k);
        (void)ppd.mainAlias(k);
        (void)ppd.findMarkedChoice(k);
        auto choices = ppd.optionKeywords(k);
        (void)ppd.optionAliases(k);
        if (choices)
            for (const auto& c : *choices) {
                (void)ppd.isExists(k, c);
                (void)ppd.optionAlias(k, c);
            }
        (void)ppd.optionAlias(k, "None");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ppd_file_t* handle = fuzz::openPpd(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!handle) return 0;
    {
        ppde::PpdFile ppd(handle);
        queryAll(ppd);
        ppdMarkDefaults(handle);
        queryAll(ppd);
    }

    // A handle that declares another encoding, as a producer other than
    // libcups could hand over: the same bytes decoded otherwise.
    char* const savedEncoding = handle->lang_encoding;
    char* const savedVersion = handle->lang_version;
    static char encodings[][12] = {"ISOLatin1", "JIS83-RKSJ", "None", "WindowsANSI"};
    static char chinese[] = "Chinese";
    for (auto& encoding : encodings) {
        handle->lang_encoding = encoding;
        handle->lang_version = chinese;
        ppde::PpdFile borrowed(handle);
        queryAll(borrowed);
    }
    handle->lang_encoding = savedEncoding;
    handle->lang_version = savedVersion;
    ppdClose(handle);
    return 0;
}
