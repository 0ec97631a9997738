#pragma once
// One printer of the print session: a CUPS destination (its device URI and
// PPD come from the scheduler) or a PPD file given directly (no scheduler;
// the device URI is whatever the caller set).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT Printer {
public:
    enum class Kind { CupsDestination, PpdFile };

    static std::shared_ptr<Printer> cupsDestination(std::string name);
    static std::shared_ptr<Printer> ppdFile(std::string path, std::optional<std::string> deviceURI = std::nullopt);

    Kind kind() const { return kind_; }
    // The queue name, or the PPD's path.
    const std::string& name() const { return name_; }
    bool isCupsDestination() const { return kind_ == Kind::CupsDestination; }

    // PMPrinterCopyDeviceURI: the queue's "device-uri" as the scheduler reports it.
    foundation::Result<std::string> copyDeviceURI() const;
    // A PPD file for the printer. For a queue the scheduler's copy is fetched
    // into a temporary file, which `isTemporary` tells the caller to remove.
    struct PpdLocation {
        std::string path;
        bool isTemporary = false;
    };
    foundation::Result<PpdLocation> copyPPD() const;

    // The CUPS destinations the scheduler (CUPS_SERVER) offers, default first.
    static foundation::Result<std::vector<std::string>> cupsDestinationNames();

private:
    Printer(Kind kind, std::string name, std::optional<std::string> uri)
        : kind_(kind), name_(std::move(name)), deviceURI_(std::move(uri)) {}

    Kind kind_;
    std::string name_;
    std::optional<std::string> deviceURI_;
};

// CFURLCopyHostName: the host part of a URI, percent escapes decoded; an
// error for a URI without host ("capture:/x", "file:///dev/null").
PPDE_EXPORT foundation::Result<std::string> hostNameOfURI(const std::string& uri);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
