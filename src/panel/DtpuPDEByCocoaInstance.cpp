// Favorites as printer instances: the job a favorite would make, worked out
// in the host's scratch copy, and the queue its instance belongs to.
#include <cstdlib>
#include <utility>

#include "host/PrintDialogHost.h"
#include "host/PrintSession.h"
#include "host/Printer.h"
#include "host/PrinterInstance.h"
#include "options/PrintOptionConverter.h"
#include "panel/DtpuPDEByCocoa.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;

namespace {

// Puts the panel's host back when the work in the scratch copy is done,
// whichever way it ends.
class HostSwap {
public:
    // Takes a reference to the panel's own member and exchanges its content, so this object must
    // end before that member does.
    HostSwap(std::shared_ptr<PDEPlugInCallback>& slot, std::shared_ptr<PDEPlugInCallback> other)
        : slot_(slot), kept_(std::exchange(slot, std::move(other))) {}
    ~HostSwap() { slot_ = std::move(kept_); }
    // A copy would put the host back a second time, so copying is ruled out.
    HostSwap(const HostSwap&) = delete;
    HostSwap& operator=(const HostSwap&) = delete;

private:
    std::shared_ptr<PDEPlugInCallback>& slot_;
    std::shared_ptr<PDEPlugInCallback> kept_;
};

}  // namespace

// Works out the job as if the favorite had been chosen, but in a scratch copy of the host, so that
// the open dialog's choices and settings stay untouched. The favorite's options go over the
// current ones, or over the defaults if none have been gathered.
Result<PrintJob::Options> DtpuPDEByCocoa::jobOptionsWithFavorite(const std::string& path) {
    std::shared_ptr<PrintDialogHost> scratch = _pdePluginCallbackObject ? _pdePluginCallbackObject->scratchCopy() : nullptr;
    if (!scratch) return Error{"the print dialog cannot work out another job"};
    std::optional<Dictionary> favorite = _favoriteOptions(path);
    if (!favorite) return Error{path + ": the favorite could not be read"};
    PrintOptionConverter::convertToInternalPpdKeyword(*favorite);

    // As choosing the favorite does: its options over the current ones, its copies and collation.
    Dictionary options = _printOption.value_or(_defaultPrintOption);
    for (const auto& [key, value] : std::as_const(*favorite)) options.set(key, value);
    PrintSettings& settings = *scratch->printSettings();
    // atoi gives 0 for an empty or non-numeric text, so only a real count is set: "3" sets three
    // copies, while an empty text keeps the scratch copy's own count.
    if (const int copies = std::atoi(options["NumCopies"].description().c_str()); copies > 0) settings.setCopies(copies);
    const std::string collate = options["Collate"].isBool() ? (options["Collate"].boolValue() ? "True" : "False")
                                                            : options["Collate"].description();
    if (collate == "1" || collate == "True" || collate == "0" || collate == "False")
        settings.setCollate(collate == "1" || collate == "True");

    // Comes after copies and collation have been read, since those are looked up under the
    // internal keywords.
    PrintOptionConverter::convertToCanonicalPpdKeyword(options, true);
    {
        // The write methods are given no host and work on the panel's member, so the scratch host
        // stands in for it. The block ends the exchange before the result is read, and an early
        // return ends it too.
        HostSwap swap(_pdePluginCallbackObject, scratch);
        auto fixed = _writeFixedEntries(path);
        if (!fixed) return Error{fixed.error()};
        auto written = _writeCanonicalOptions(options, nullptr);
        if (!written) return Error{written.error()};
    }
    return PrintJob::jobOptions(scratch->markedChoices(), settings);
}

// The counterpart for the defaults. It starts from a fresh scratch host instead of a copy of the
// current one, so the choices made in the dialog do not get into the reference.
Result<PrintJob::Options> DtpuPDEByCocoa::defaultJobOptions() {
    std::shared_ptr<PrintDialogHost> scratch = _pdePluginCallbackObject ? _pdePluginCallbackObject->freshScratch() : nullptr;
    if (!scratch) return Error{"the print dialog cannot work out another job"};
    Dictionary options = _defaultPrintOption;
    PrintOptionConverter::convertToCanonicalPpdKeyword(options, true);
    {
        HostSwap swap(_pdePluginCallbackObject, scratch);
        auto written = _writeCanonicalOptions(options, nullptr);
        if (!written) return Error{written.error()};
    }
    return PrintJob::jobOptions(scratch->markedChoices(), *scratch->printSettings());
}

// An instance stores only what sets it apart from the plain queue, so the defaults' job is taken
// off the favorite's. An error in either job is passed on.
Result<PrintJob::Options> DtpuPDEByCocoa::instanceOptionsWithFavorite(const std::string& path) {
    auto job = jobOptionsWithFavorite(path);
    if (!job) return job;
    auto defaults = defaultJobOptions();
    if (!defaults) return defaults;
    return PrinterInstance::differingFrom(*job, *defaults);
}

// Gives no name without a session, without a current printer or for a printer that is not a CUPS
// destination; browsing favorites then offers no instance target.
std::optional<std::string> DtpuPDEByCocoa::printerQueue() const {
    PrintSession* session = _pdePluginCallbackObject ? _pdePluginCallbackObject->printSession() : nullptr;
    if (!session) return std::nullopt;
    auto printer = session->getCurrentPrinter();
    if (!printer || !(*printer)->isCupsDestination()) return std::nullopt;
    return (*printer)->name();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
