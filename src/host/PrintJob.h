#pragma once
// Submitting a job to CUPS: the document with the marked PPD choices, the
// Submitting a job to CUPS: the document with the marked PPD choices, the
// panel's custom entries, copies, collation, sides, orientation and page
// ranges as job options. Other entries of the print settings (another
// program's, or a settings file's) stay in the settings and never reach the
// scheduler, where an entry such as "job-hold-until" would change what
// happens to the job.
#include <string>
#include <utility>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "host/PrintSettings.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PrintJob {
public:
    using Options = std::vector<std::pair<std::string, std::string>>;

    // The job options, PPD choices first, then the panel's custom entries in
    // their order, then "copies", "multiple-document-handling", "sides",
    // "orientation-requested" and, unless every page is printed, "page-ranges".
    static Options jobOptions(const foundation::Dictionary& ppdChoices, const PrintSettings& settings);
    // The job attributes of those options, the dialog's own: from "copies" on.
    static Options jobAttributes(const PrintSettings& settings);
    // Submits the file to the queue of the scheduler CUPS_SERVER names; the
    // job's id, or the scheduler's reason for refusing it.
    static foundation::Result<int> submit(const std::string& queue, const std::string& documentPath,
                                          const std::string& title, const Options& options);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
