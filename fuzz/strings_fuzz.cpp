// Reads arbitrary bytes as a string table of a bundle's language folder and
// fills every text it gives as a format, with arguments of each kind, as the
// panel fills its messages: no crash, no hang, no exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/Localized.h"
#include "foundation/Log.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    foundation::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<foundation::FormatArg> args{std::string("text"), int64_t(-42), 2.5,
                                                         std::string(300, 'x'), int64_t(INT64_MIN)};
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.write("en.lproj/Localizable.strings", std::string_view(reinterpret_cast<const char*>(data), size));
    foundation::clearStringTableCache();
    const foundation::Dictionary& table = foundation::stringTableAt(scratch.path() + "/en.lproj", "Localizable");
    for (const auto& [key, value] : table) {
        const std::string* text = value.string();
        if (!text) continue;
        (void)foundation::formatText(*text, args);
        (void)foundation::formatText(*text, {});
        (void)foundation::formatText(key, args);
    }
    return 0;
}
