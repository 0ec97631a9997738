/*
 * Turns the print settings and the marked PPD choices into a flat list of name and value texts,
 * and hands such a list with a document to CUPS. jobOptions ends its list with what jobAttributes
 * returns; submit sends whatever list it is given.
 */
#include "host/PrintJob.h"

#include <cups/cups.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;
using foundation::Value;

namespace {

std::string entryText(const Value& v) {
    if (v.isBool()) return v.boolValue() ? "True" : "False";
    return v.description();
}

// kPMSimplexTumble goes out as one-sided, like kPMDuplexNone, through the default case.
const char* sidesOf(int duplex) {
    switch (duplex) {
    case kPMDuplexNoTumble: return "two-sided-long-edge";
    case kPMDuplexTumble: return "two-sided-short-edge";
    default: return "one-sided";
    }
}

}  // namespace

PrintJob::Options PrintJob::jobOptions(const foundation::Dictionary& ppdChoices, const PrintSettings& settings) {
    Options options;
    for (const auto& [key, choice] : ppdChoices) options.emplace_back(key, choice.stringOr());
    for (const auto& [key, value] : settings.entries())
        if (PrintSettings::isCustomEntry(key)) options.emplace_back(key, entryText(value));
    // The attributes come last because cupsAddOption in submit replaces an earlier option of the
    // same name: a PPD choice called "copies" would give way to the settings' count.
    for (auto& attribute : jobAttributes(settings)) options.push_back(std::move(attribute));
    return options;
}

PrintJob::Options PrintJob::jobAttributes(const PrintSettings& settings) {
    Options options;
    options.emplace_back("copies", std::to_string(settings.copies()));
    options.emplace_back("multiple-document-handling", settings.collate() ? "separate-documents-collated-copies"
                                                                          : "separate-documents-uncollated-copies");
    options.emplace_back("sides", sidesOf(settings.duplex()));
    options.emplace_back("orientation-requested", std::to_string(settings.orientation()));
    if (!settings.pageRanges().empty()) options.emplace_back("page-ranges", settings.pageRanges());
    return options;
}

Result<int> PrintJob::submit(const std::string& queue, const std::string& documentPath, const std::string& title,
                             const Options& options) {
    int count = 0;
    cups_option_t* list = nullptr;
    // cupsAddOption may move the array and returns its new length, so count and list must be
    // carried from call to call.
    for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), documentPath.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    // CUPS job ids start at 1; 0 means the request failed.
    if (job <= 0) return Error{"the job for \"" + queue + "\" was refused: " + cupsLastErrorString()};
    return job;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
