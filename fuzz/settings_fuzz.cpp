// Reads arbitrary bytes as a saved print-settings file, as the print dialog
// restores a job, then makes the job's options from them and writes them
// back. What the reader accepts must write out and read back the same, and
// every job option must come back unchanged from the lp line's quoting.
#include <cups/cups.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "foundation/Json.h"
#include "foundation/PropertyList.h"
#include "host/LpCommand.h"
#include "host/PrintJob.h"
#include "host/PrintSettings.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

// What cupsParseOptions, as lp runs it on one -o argument, makes of the text.
bool readsBackAs(const std::string& text, const std::string& name, const std::string& value) {
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(text.c_str(), 0, &options);
    const bool same = count == 1 && name == options[0].name && value == options[0].value;
    cupsFreeOptions(count, options);
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    auto settings = ppde::PrintSettings::readFile(file.path());
    if (!settings) return 0;
    const auto options = ppde::PrintJob::jobOptions(settings->ppdChoices(), *settings);
    if (ppde::LpCommand::line("queue", "title", options, "/dev/null"))
        for (const auto& [name, value] : options)
            if (!readsBackAs(ppde::LpCommand::optionText(name, value), name, value)) std::abort();

    const foundation::Value saved = settings->toPropertyList();
    (void)foundation::toJsonText(saved);
    const std::string xml = foundation::PropertyList::writeXml(saved);
    auto again = foundation::PropertyList::read(xml);
    if (!again) std::abort();
    auto restored = ppde::PrintSettings::fromPropertyList(*again);
    // Compared as written, not with ==: an entry holding NaN never equals
    // itself, yet must come back and write the same.
    if (!restored || foundation::PropertyList::writeXml(restored->toPropertyList()) != xml) std::abort();
    return 0;
}
